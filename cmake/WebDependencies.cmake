# The browser build's libraries, under the names the native build finds them by, so the modules
# link the same targets either way. SDL2, SDL2_mixer, Bullet and SQLite come from the sysroot that
# tools/web.sh builds from Debian's sources; the header-only ones (GLM, nlohmann-json, CLI11, stb)
# are the system's own headers, which hold no code for one machine or another.
set(STUNTPARK_WEB_SYSROOT "" CACHE PATH "Prefix of the libraries built for the web (tools/web.sh)")
if(NOT IS_DIRECTORY "${STUNTPARK_WEB_SYSROOT}/lib")
  message(FATAL_ERROR "STUNTPARK_WEB_SYSROOT must name the web libraries' prefix; build with tools/web.sh")
endif()

# Only these folders of /usr/include: the rest of it is the desktop's C library and would shadow
# emscripten's.
set(_portable_headers ${CMAKE_BINARY_DIR}/portable-headers)
foreach(folder glm nlohmann CLI stb)
  if(NOT EXISTS ${_portable_headers}/${folder})
    file(MAKE_DIRECTORY ${_portable_headers})
    file(CREATE_LINK /usr/include/${folder} ${_portable_headers}/${folder} SYMBOLIC)
  endif()
endforeach()

function(stuntpark_web_library name include)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libraries)
  foreach(library ${ARGN})
    list(APPEND libraries ${STUNTPARK_WEB_SYSROOT}/lib/lib${library}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include}"
                                           INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

stuntpark_web_library(PkgConfig::SDL2 ${STUNTPARK_WEB_SYSROOT}/include/SDL2 SDL2)
stuntpark_web_library(PkgConfig::SDL2_MIXER ${STUNTPARK_WEB_SYSROOT}/include/SDL2 SDL2_mixer)
stuntpark_web_library(PkgConfig::BULLET ${STUNTPARK_WEB_SYSROOT}/include/bullet BulletDynamics BulletCollision
                      LinearMath)
stuntpark_web_library(SQLite::SQLite3 ${STUNTPARK_WEB_SYSROOT}/include sqlite3)
foreach(name glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  stuntpark_web_library(${name} ${_portable_headers})
endforeach()
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Exceptions are how the game reports a broken level or a bad argument: kept in the browser too.
add_compile_options(-fexceptions)
# Its coroutines are still the experimental ones (platform/core/Coroutine.h), which clang 14 flags.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)

# Where the packed content sits in the page's file system.
set(STUNTPARK_WEB_CONTENT_DIR /content)
