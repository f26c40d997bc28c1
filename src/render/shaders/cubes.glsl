// Pieces: every unit cube in one instanced draw, lit softly with rounded edges and a marking
// painted on each face.
precision highp float;

//@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aIdColor;

uniform mat4 uView;
uniform mat4 uProjection;

out vec3 vLocal;
out vec2 vUv;
out vec3 vViewPosition;
flat out vec3 vFaceNormal;
flat out mat3 vToView;
flat out vec4 vColor;
flat out vec4 vParams;
flat out vec4 vIdColor;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  mat4 modelView = uView * model;
  vec4 viewPosition = modelView * vec4(aPosition, 1.0);
  gl_Position = uProjection * viewPosition;
  vLocal = aPosition;
  vUv = aUv;
  vViewPosition = viewPosition.xyz;
  vFaceNormal = aNormal;
  vToView = mat3(modelView);
  vColor = aColor;
  vParams = aParams;
  vIdColor = aIdColor;
}

//@fragment
in vec3 vLocal;
in vec2 vUv;
in vec3 vViewPosition;
flat in vec3 vFaceNormal;
flat in mat3 vToView;
flat in vec4 vColor;
flat in vec4 vParams;
flat in vec4 vIdColor;

uniform float uPulse;  // 0..1, the highlight's slow breathing
uniform bool uIdPass;

out vec4 fragColor;

const float kBevel = 0.09;  // radius of the rounded edges, in cube units
// Light from the upper left, in front of the pieces, in camera space (x right, y up, z back).
const vec3 kLight = vec3(-0.48, 0.70, 0.53);

float sdBox(vec2 p, vec2 halfSize) {
  vec2 d = abs(p) - halfSize;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

float sdSegment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}

float sdStar5(vec2 p, float r, float inner) {
  const vec2 k1 = vec2(0.809016994, -0.587785252);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

float sdTriangleUp(vec2 p, float halfWidth, float height) {
  // Isosceles, apex at the origin pointing up, base `height` below it.
  vec2 q = vec2(halfWidth, -height);
  p.x = abs(p.x);
  vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
  vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
  float s = -sign(q.y);
  vec2 d = min(vec2(dot(a, a), s * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), s * (p.y - q.y)));
  return -sqrt(d.x) * sign(d.y);
}

// Signed distance to the marking on a face, p in -1..1 across the face.
float markDistance(int mark, vec2 p) {
  if (mark == 1) return abs(length(p) - 0.46) - 0.11;  // circle
  if (mark == 2) {  // cross
    vec2 q = mat2(0.7071068, 0.7071068, -0.7071068, 0.7071068) * p;
    return min(sdBox(q, vec2(0.56, 0.10)), sdBox(q, vec2(0.10, 0.56))) - 0.04;
  }
  if (mark == 3) return sdStar5(p + vec2(0.0, 0.04), 0.62, 0.46) - 0.02;  // star
  if (mark == 4) return length(p) - 0.27;                                 // dot
  if (mark == 5) return abs(p.y) - 0.17;  // stripe, edge to edge so it runs on across cubes
  if (mark == 6) {                        // arrow
    float head = sdTriangleUp(p - vec2(0.0, 0.62), 0.44, 0.5);
    return min(head, sdBox(p - vec2(0.0, -0.2), vec2(0.1, 0.38)) - 0.03);
  }
  if (mark == 7) return sdSegment(p, vec2(-0.42, 0.0), vec2(0.42, 0.0)) - 0.15;  // handle
  if (mark == 8) {                                                                 // window
    vec2 q = abs(p) - vec2(0.27);
    return sdBox(q, vec2(0.19)) - 0.05;
  }
  if (mark == 9) {  // clock
    float ring = abs(length(p) - 0.56) - 0.075;
    float hands = min(sdSegment(p, vec2(0.0), vec2(0.0, 0.38)),
                      sdSegment(p, vec2(0.0), vec2(0.27, -0.12))) - 0.065;
    return min(ring, hands);
  }
  return 1.0;
}

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 toDisplay(vec3 c) { return pow(max(c, 0.0), vec3(1.0 / 2.2)); }

void main() {
  if (uIdPass) {
    fragColor = vIdColor;
    return;
  }
  // The rounded-box normal: flat mid-face, bending over the edges and corners.
  vec3 inner = clamp(vLocal, vec3(-0.5 + kBevel), vec3(0.5 - kBevel));
  vec3 bent = vLocal - inner;
  vec3 localNormal = normalize(bent + vFaceNormal * 1e-4);
  vec3 n = normalize(vToView * localNormal);
  vec3 faceN = normalize(vToView * vFaceNormal);
  vec3 v = normalize(-vViewPosition);
  // Lit from the viewer's side even when a mirrored view turns the winding around.
  if (dot(faceN, v) < 0.0) {
    n = -n;
    faceN = -faceN;
  }

  vec3 base = vColor.rgb;
  int mark = int(vParams.x + 0.5);
  float highlight = vParams.y;
  if (mark != 0) {
    vec2 p = vUv * 2.0 - 1.0;
    float d = markDistance(mark, p);
    float aa = max(fwidth(d), 1e-4);
    float coverage = 1.0 - smoothstep(-aa, aa, d);
    float luma = dot(base, vec3(0.299, 0.587, 0.114));
    vec3 ink = luma > 0.6 ? base * vec3(0.22, 0.24, 0.3) : mix(base, vec3(1.0, 0.98, 0.94), 0.86);
    base = mix(base, ink, coverage);
  }

  vec3 albedo = toLinear(base);
  vec3 l = normalize(kLight);
  float wrap = clamp((dot(n, l) + 0.35) / 1.35, 0.0, 1.0);
  float sky = 0.5 + 0.5 * n.y;
  vec3 ambient = mix(vec3(0.30, 0.24, 0.42), vec3(0.62, 0.66, 0.85), sky);
  vec3 h = normalize(l + v);
  float shine = pow(max(dot(n, h), 0.0), 40.0) * 0.22;
  // A thin seam where faces meet: neighbouring cubes of one piece stay readable.
  vec2 edge = abs(vUv * 2.0 - 1.0);
  float seam = smoothstep(0.955, 1.0, max(edge.x, edge.y));
  vec3 color = albedo * (ambient * 0.55 + vec3(1.0, 0.97, 0.92) * wrap * 0.95);
  color *= 1.0 - 0.35 * seam;
  color += shine * vec3(1.0, 0.98, 0.95);

  if (highlight > 0.5) {
    // Selected: the rounded edges glow warm and breathe, with a light rim on the outline.
    float pulse = 0.6 + 0.4 * uPulse;
    vec3 across = bent - vFaceNormal * dot(bent, vFaceNormal);
    float onBevel = smoothstep(0.2, 1.0, length(across) / kBevel);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 4.0);
    color += vec3(1.0, 0.74, 0.30) * (onBevel * 0.6 + rim * 0.35) * pulse;
    color *= 1.0 + 0.08 * pulse;
  }
  if (vColor.a < 1.0) {
    // Goal previews and fading pieces: a faint glassy rim keeps their outline readable.
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 2.0);
    color += vec3(0.55, 0.6, 0.75) * rim * 0.35 + albedo * 0.15;
  }
  fragColor = vec4(toDisplay(color), vColor.a);
}
