/*
 * Builds the GLSL source of lit mesh programs by putting a block of switches in front of fixed
 * shader text. The vertex stage passes on the world position and, where switched on, the normal,
 * uv and shadow map coordinates. The fragment stage turns the surface into a finish, then adds
 * ambient light, sun with shadow, sky reflection and lamps, tone maps the sum, blends in fog and
 * converts it for display; unlit variants go straight from their colour to the fog. Both stages
 * must be built from the same variant, because the switches decide which values pass between them.
 */
#include "platform/render/MeshShaders.h"

#include <string>

#include "platform/render/ShaderCommon.h"

namespace engine {

namespace {

// Every output is an interpolant the software rasteriser sets up per triangle on the drawing thread,
// so a variant carries only those its fragments read: a light's map position where that map is read
// (already in the map's 0..1 texture space: the light's projection is orthographic), uv where a pattern
// is painted from it, the normal where the surface is lit.
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightTexture;
uniform mat4 uNearLightTexture;
uniform float uNormalOffset;
uniform float uNearNormalOffset;
out vec3 vWorld;
#if UNLIT == 0
out vec3 vNormal;
#endif
#if USES_UV == 1
out vec2 vUv;
#endif
#if SHADOWS == 1
out vec3 vLightTexel;
#endif
#if NEAR_SHADOWS == 1
out vec3 vNearLightTexel;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#if UNLIT == 0
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vNormal = normal;
#endif
#if USES_UV == 1
    vUv = aUv;
#endif
    // Looking the shadow up a little off the surface keeps it from shadowing itself (acne).
#if SHADOWS == 1
    vLightTexel = (uLightTexture * vec4(world.xyz + normal * uNormalOffset, 1.0)).xyz;
#endif
#if NEAR_SHADOWS == 1
    vNearLightTexel = (uNearLightTexture * vec4(world.xyz + normal * uNearNormalOffset, 1.0)).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The surface constants must keep the order of the Surface enum, whose integer value becomes
// SURFACE, and the arrays of 8 must match MeshLighting::kMaxLocalLights. Lamps fade with the
// square of the remaining reach: at 5 m from a lamp of range 20 m that is 0.75 squared, about
// 0.56. A direction w at or below -1.5 marks a point light and skips the cone. Road dashes repeat
// every 8 m with the first 45 percent painted, so 3.6 m of line and 4.4 m of gap. With fog from
// 100 to 300 m, a point at 150 m has the fraction 0.25, eased to about 0.16.
const char* kFragmentBody = R"(
in vec3 vWorld;
#if UNLIT == 0
in vec3 vNormal;
#endif
#if USES_UV == 1
in vec2 vUv;
#else
const vec2 vUv = vec2(0.0);  // read only by the patterns that declare it
#endif
#if SHADOWS == 1
in vec3 vLightTexel;
#endif
#if NEAR_SHADOWS == 1
in vec3 vNearLightTexel;
#endif
uniform vec4 uColor;  // linear
uniform vec3 uEmissive;
uniform float uDetail;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uCameraPosition;
uniform sampler2DShadow uShadowMap;
uniform sampler2DShadow uNearShadowMap;
uniform sampler2D uNoise;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uLocalCount;  // LOCAL_LIGHTS variants only
uniform vec4 uLocalPosition[8];
uniform vec4 uLocalColor[8];
uniform vec4 uLocalDirection[8];
out vec4 fragColor;

const int PLAIN = 0, PAINT = 1, GLASS = 2, METAL = 3, RUBBER = 4, ASPHALT = 5, ROAD = 6, GRASS = 7,
          CONCRETE = 8, CHEVRONS = 9, KERB = 10, CHECKER = 11;

// One linearly filtered comparison: a 2x2 filtered lookup. The sharp map's texels are a few pixels wide
// where the car is seen from the chase view, so its edge is crisp without jagged steps.
float visibility(sampler2DShadow map, vec3 texel) {
    return texel.z >= 1.0 ? 1.0 : texture(map, texel);
}

// Static scenery's shadow from the wide map; what moves (the car) from the sharp map around the view,
// on the surfaces within its reach.
float sunVisibility() {
#if SHADOWS == 1
    float wide = visibility(uShadowMap, vLightTexel);
#if NEAR_SHADOWS == 1
    wide *= visibility(uNearShadowMap, vNearLightTexel);
#endif
    return wide;
#else
    return 1.0;
#endif
}

// 1 on a painted band of `halfWidth` either side of 0, with an antialiased edge.
float band(float x, float halfWidth) {
    float w = max(fwidth(x), 1e-4);
    return 1.0 - smoothstep(halfWidth - w, halfWidth + w, abs(x));
}

struct Finish { vec3 albedo; float specular; float shininess; float reflectance; };

Finish asphalt(vec3 base, vec2 p) {
    vec4 fine = texture(uNoise, p * 0.6);
    vec4 broad = texture(uNoise, p * 0.02);
    float stones = fine.a > 0.9 ? 1.25 : fine.a < 0.1 ? 0.75 : 1.0;
    vec3 albedo = base * (0.78 + 0.34 * fine.r) * stones * (0.88 + 0.24 * broad.b);
    return Finish(albedo, 0.06, 24.0, 0.0);
}

Finish surfaceFinish(vec3 base) {
    vec2 ground = vWorld.xz;
    if (SURFACE == PAINT) return Finish(base, 0.9, 90.0, 0.35);
    if (SURFACE == GLASS) return Finish(base * 0.6, 1.2, 160.0, 0.9);
    if (SURFACE == METAL) return Finish(base, 0.9, 40.0, 0.6);
    if (SURFACE == RUBBER) return Finish(base, 0.12, 10.0, 0.0);
    if (SURFACE == ASPHALT) return asphalt(base, ground);
    if (SURFACE == ROAD) {
        Finish f = asphalt(base, vUv);
        float across = vUv.x, along = vUv.y, roadHalf = uDetail;
        // Darker tyre tracks in both lanes, white edge lines, a dashed centre line.
        float tracks = band(abs(across) - roadHalf * 0.5, 0.9) * 0.12;
        f.albedo *= 1.0 - tracks;
        float wear = 0.8 + 0.2 * texture(uNoise, vUv * 0.9).g;
        float edge = band(abs(across) - (roadHalf - 0.35), 0.1);
        float dash = band(across, 0.08) * step(fract(along / 8.0), 0.45);
        f.albedo = mix(f.albedo, vec3(0.85) * wear, max(edge, dash));
        return f;
    }
    if (SURFACE == GRASS) {
        vec4 fine = texture(uNoise, ground * 0.8);
        vec4 broad = texture(uNoise, ground * 0.015);
        vec3 dry = base * vec3(1.25, 1.1, 0.7);
        vec3 albedo = mix(base, dry, smoothstep(0.45, 0.7, broad.g)) * (0.8 + 0.35 * fine.r);
        // Mown stripes, like a well-kept ground.
        albedo *= 0.93 + 0.07 * step(0.5, fract(ground.x / 12.0));
        return Finish(albedo, 0.03, 8.0, 0.0);
    }
    if (SURFACE == CONCRETE) {
        vec4 fine = texture(uNoise, (ground + vUv) * 0.9);
        float flecks = fine.a > 0.9 ? 0.85 : 1.0;
        float joint = band(fract(vUv.y / 3.0) - 0.5, 0.49) ;
        vec3 albedo = base * (0.85 + 0.22 * fine.g) * flecks * (0.75 + 0.25 * joint);
        return Finish(albedo, 0.05, 16.0, 0.0);
    }
    if (SURFACE == CHEVRONS) {
        float s = fract((vUv.y + abs(vUv.x)) / 1.6);
        vec3 albedo = mix(base, vec3(0.06), smoothstep(0.48, 0.52, s) - smoothstep(0.96, 1.0, s));
        return Finish(albedo * (0.85 + 0.2 * texture(uNoise, vUv * 0.5).r), 0.08, 24.0, 0.0);
    }
    if (SURFACE == KERB) {
        float red = step(0.5, fract(vUv.y / 1.2));
        return Finish(mix(vec3(0.92), base, red), 0.1, 24.0, 0.0);
    }
    if (SURFACE == CHECKER) {
        float c = mod(floor(vUv.x * 2.0) + floor(vUv.y * 2.0), 2.0);
        return Finish(mix(vec3(0.03), base, c), 0.1, 24.0, 0.0);
    }
    return Finish(base, 0.08, 20.0, 0.0);
}

vec3 localLight(int i, vec3 n, vec3 toEye, Finish f) {
    vec3 offset = uLocalPosition[i].xyz - vWorld;
    float distance = length(offset);
    float reach = clamp(1.0 - distance / uLocalPosition[i].w, 0.0, 1.0);
    if (reach <= 0.0) return vec3(0.0);
    vec3 toLight = offset / max(distance, 1e-4);
    float cone = 1.0;
    float diffuse = max(dot(n, toLight), 0.0);
    if (uLocalDirection[i].w > -1.5) {
        cone = smoothstep(uLocalDirection[i].w, uLocalColor[i].w, dot(-toLight, uLocalDirection[i].xyz));
        // Headlights graze the road; wrapping the falloff keeps the lit patch readable far ahead.
        diffuse = max((dot(n, toLight) + 0.6) / 1.6, 0.0) * step(0.0, dot(n, toLight) + 0.3);
    }
    float specular = f.specular * pow(max(dot(n, normalize(toLight + toEye)), 0.0), f.shininess);
    return uLocalColor[i].rgb * reach * reach * cone * (f.albedo * diffuse + vec3(specular) * diffuse);
}

void main() {
    vec3 base = uColor.rgb;
    vec3 color = base;
#if UNLIT == 0
    {
        Finish f = surfaceFinish(base);
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        float up = n.y * 0.5 + 0.5;
        vec3 lit = mix(uAmbientGround, uAmbientSky, up) * f.albedo;
        if (HAS_SUN == 1) {
            vec3 toLight = -uLightDirection;
            float diffuse = max(dot(n, toLight), 0.0);
            float specular = diffuse > 0.0 ? f.specular * pow(max(dot(n, normalize(toLight + toEye)), 0.0),
                                                              f.shininess) : 0.0;
            float visible = sunVisibility();
            lit += uLightColor * (f.albedo * diffuse + vec3(specular)) * visible;
        }
        if (f.reflectance > 0.0) {
            // Paint and glass mirror the sky, most at grazing angles (Schlick's fresnel).
            float facing = 1.0 - max(dot(n, toEye), 0.0);
            float fresnel = 0.04 + 0.96 * facing * facing * facing * facing * facing;
            vec3 r = reflect(-toEye, n);
            vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(r.y, 0.0, 1.0));
            sky = mix(uAmbientGround, sky, smoothstep(-0.2, 0.05, r.y));
            lit = mix(lit, sky, clamp(fresnel * f.reflectance + 0.15 * f.reflectance, 0.0, 1.0));
        }
        if (LOCAL_LIGHTS == 1)
            for (int i = 0; i < uLocalCount; ++i) lit += localLight(i, n, toEye, f);
        color = toneMap(lit + uEmissive);
    }
#endif
    if (FOG == 1) {
        float span = max(uFogRange.y - uFogRange.x, 0.001);
        float fog = clamp((distance(uCameraPosition, vWorld) - uFogRange.x) / span, 0.0, 1.0);
        color = mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog));
    }
    fragColor = vec4(toDisplay(color), uColor.a);
}
)";

// Must agree with surfaceFinish in the fragment text: a surface belongs here exactly when its
// branch there reads vUv. Listing one that does not read it merely costs an interpolant. Leaving
// out one that does still compiles, because vUv then becomes a constant zero, and the pattern
// collapses to a single sample: a kerb would get fract(0) = 0, below the 0.5 step, and turn white
// all over.
bool patternReadsUv(Surface surface) {
    switch (surface) {
        case Surface::Road:
        case Surface::Concrete:
        case Surface::Chevrons:
        case Surface::Kerb:
        case Surface::Checker:
            return true;
        default:
            // Asphalt and grass are patterned too, but from the world x and z, so their grain runs
            // on unbroken across neighbouring meshes. The remaining surfaces have one even finish.
            // A newly added surface also lands here until it is listed above.
            return false;
    }
}

/// The variant's switches, shared by both stages so that their interpolants match.
std::string variantDefines(const LitVariant& v) {
    // Each switch is written out as 0 or 1 and not left undefined when off, since the shader text
    // compares the values, some in preprocessor lines and some in ordinary conditions such as FOG
    // == 1, where a missing name would fail to compile.
    auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
    // Unlit variants declare no normal and never call surfaceFinish, so they need neither uv nor
    // shadow coordinates, whatever their surface is.
    bool lit = !v.unlit;
    // drawLit sets the shadow flag from the frame alone, for unlit meshes too, so it is narrowed
    // here. The vertex stage offsets the shadow lookup along `normal`, which exists only in lit
    // variants: SHADOWS 1 together with UNLIT 1 would not compile. Without a sun the fragment
    // stage never asks for the shadow, and the interpolant would be wasted.
    bool shadows = lit && v.sun && v.shadows;
    // A lit road with sun, wide shadows and fog but no near shadows or lamps gives SURFACE 6,
    // UNLIT 0, USES_UV 1, HAS_SUN 1, SHADOWS 1, NEAR_SHADOWS 0, LOCAL_LIGHTS 0 and FOG 1. Near
    // shadows depend on the wide ones because the shader multiplies the near result into the wide
    // one. The sun and lamp flags pass through unchanged for unlit variants, as their tests lie
    // inside the lit block.
    return std::string("#define SURFACE ") + std::to_string(static_cast<int>(v.surface)) +
           "\n" + flag("UNLIT", v.unlit) + flag("USES_UV", lit && patternReadsUv(v.surface)) +
           flag("HAS_SUN", v.sun) + flag("SHADOWS", shadows) + flag("NEAR_SHADOWS", shadows && v.nearShadows) +
           flag("LOCAL_LIGHTS", v.localLights) + flag("FOG", v.fog);
}

}  // namespace

// Returns new text on each call and compiles nothing; MeshPass keeps the finished program, so this
// normally runs once per variant. The switches come first because the body's declarations already
// depend on them.
std::string litMeshVertexShader(const LitVariant& v) {
    return variantDefines(v) + kVertexBody;
}

// The colour space text has to precede the body, which calls toneMap and toDisplay without
// declaring them, and GLSL needs a function declared before its use. Unlit colours skip toneMap
// but still pass through toDisplay, because the material colour arrives in linear space in both
// cases.
std::string litMeshFragmentShader(const LitVariant& v) {
    return variantDefines(v) + kShaderColourSpace + kFragmentBody;
}

}  // namespace engine
