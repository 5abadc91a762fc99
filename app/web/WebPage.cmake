# The browser build of the game: stuntpark.js + stuntpark.wasm + stuntpark.data (the content and the
# font, packed), and the page around them, all in one folder a web server can serve as it is.
target_sources(game_app PRIVATE web/PageCommands.cpp)
set_target_properties(stuntpark PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
# The font sits where the desktop finds it (platform/render/TextMeasure.h).
set(stuntpark_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(stuntpark PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=128MB
  -sTOTAL_STACK=1MB
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_stuntpark_command
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  # SDL_mixer's output resumes the page's suspended audio on the first touch or key (the names start
  # with a dollar sign, which a build file cannot pass through a shell unharmed).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library-functions.json
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${STUNTPARK_WEB_CONTENT_DIR}"
  "SHELL:--preload-file ${stuntpark_font}@${stuntpark_font}")
set_property(TARGET stuntpark APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/content)

# The page itself is copied beside the build as it is.
file(GLOB stuntpark_page_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/page/*)
add_custom_command(TARGET stuntpark POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${stuntpark_page_files} $<TARGET_FILE_DIR:stuntpark>
  VERBATIM)
