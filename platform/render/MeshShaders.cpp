#include "platform/render/MeshShaders.h"

#include <string>

#include "platform/render/ShaderCommon.h"

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform mat4 uNearLightViewProjection;
uniform float uNormalOffset;
uniform float uNearNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightClip;
out vec4 vNearLightClip;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv;
    // Looking the shadow up a little off the surface keeps it from shadowing itself (acne).
    vLightClip = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
    vNearLightClip = uNearLightViewProjection * vec4(world.xyz + vNormal * uNearNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

const char* kFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightClip;
in vec4 vNearLightClip;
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
float visibility(sampler2DShadow map, vec4 clip) {
    vec3 p = clip.xyz / clip.w * 0.5 + 0.5;
    return p.z >= 1.0 ? 1.0 : texture(map, p);
}

// Static scenery's shadow from the wide map; what moves (the car) from the sharp map around the view,
// on the surfaces within its reach.
float sunVisibility() {
    float wide = visibility(uShadowMap, vLightClip);
    return NEAR_SHADOWS == 1 ? wide * visibility(uNearShadowMap, vNearLightClip) : wide;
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
    if (UNLIT == 0) {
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
            float visible = SHADOWS == 1 ? sunVisibility() : 1.0;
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
    if (FOG == 1) {
        float span = max(uFogRange.y - uFogRange.x, 0.001);
        float fog = clamp((distance(uCameraPosition, vWorld) - uFogRange.x) / span, 0.0, 1.0);
        color = mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog));
    }
    fragColor = vec4(toDisplay(color), uColor.a);
}
)";

}  // namespace

const char* litMeshVertexShader() {
    return kVertex;
}

std::string litMeshFragmentShader(const LitVariant& v) {
    auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
    return std::string("#version 330 core\n") + "#define SURFACE " + std::to_string(static_cast<int>(v.surface)) +
           "\n" + flag("UNLIT", v.unlit) + flag("HAS_SUN", v.sun) + flag("SHADOWS", v.shadows) + flag("NEAR_SHADOWS", v.nearShadows) +
           flag("LOCAL_LIGHTS", v.localLights) + flag("FOG", v.fog) + kShaderColourSpace + kFragmentBody;
}

}  // namespace engine
