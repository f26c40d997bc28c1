// Pieces: every cube of a run in one draw, already placed in world space, lit softly with
// rounded edges and a marking painted on each face.
precision highp float;

//@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aRight;
layout(location = 2) in vec3 aUp;
layout(location = 3) in vec3 aNormal;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aFace;  // u, v, mark / 255, glow / 255

uniform mat4 uView;
uniform mat4 uProjection;

// Both cube programs place vertices alike, so a depth laid down by one is met by the other.
invariant gl_Position;

out vec2 vUv;
out vec3 vViewPosition;
flat out vec3 vRight;
flat out vec3 vUp;
flat out vec3 vNormal;
flat out vec4 vColor;
flat out vec2 vParams;

void main() {
  vec4 viewPosition = uView * vec4(aPosition, 1.0);
  gl_Position = uProjection * viewPosition;
  vUv = aFace.xy;
  vViewPosition = viewPosition.xyz;
  mat3 toView = mat3(uView);
  vRight = toView * aRight;
  vUp = toView * aUp;
  vNormal = toView * aNormal;
  vColor = aColor;
  vParams = vec2(aFace.z * 255.0, aFace.w);
}

//@fragment
in vec2 vUv;
in vec3 vViewPosition;
flat in vec3 vRight;
flat in vec3 vUp;
flat in vec3 vNormal;
flat in vec4 vColor;
flat in vec2 vParams;

uniform float uPulse;  // 0..1, the selection's slow breathing
uniform float uBeat;   // 0..1, the hint's quicker beat
uniform float uGlint;  // 0..1 through the gem's twinkle cycle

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
  if (mark == 11) {  // tick: a short stroke down, a long one up
    // Our world's x runs to the screen's right with z into it, so a face's u runs from the
    // viewer's right to left: drawn the other way round, the tick reads as one.
    vec2 q = vec2(-p.x, p.y);
    return min(sdSegment(q, vec2(-0.52, 0.04), vec2(-0.16, -0.4)),
               sdSegment(q, vec2(-0.16, -0.4), vec2(0.56, 0.5))) - 0.12;
  }
  return 1.0;
}

const int kDiamond = 10;

// The gem's mark: a cut rhombus whose four facets catch the light from the upper left, around
// a bright table. Returns the face colour; `cut` is 1 on the gem and 0 off it.
vec3 gemFace(vec3 base, vec2 p, out float cut) {
  vec2 q = p / vec2(0.86, 0.94);
  float r = abs(q.x) + abs(q.y);  // 1 on the outline
  float aa = max(fwidth(r), 1e-4);
  cut = 1.0 - smoothstep(1.0 - aa, 1.0 + aa, r);
  float table = 1.0 - smoothstep(0.36 - aa, 0.36 + aa, r);
  float sx = smoothstep(-aa, aa, q.x), sy = smoothstep(-aa, aa, q.y);
  float facet = mix(mix(0.86, 0.62, sx), mix(1.55, 1.12, sx), sy);
  vec3 bright = mix(base, vec3(1.0), 0.3);
  vec3 stone = min(bright * facet, vec3(1.0));
  stone = mix(stone, mix(base, vec3(1.0), 0.7), table * 0.8);
  float girdle = smoothstep(1.0 - 2.5 * aa, 1.0 - 0.5 * aa, r) * cut;
  stone = mix(stone, vec3(0.92, 0.98, 1.0), 0.5 * girdle);
  // Around the gem the face is a deeper blue, so the cut stands out.
  return mix(base * vec3(0.50, 0.60, 0.78), stone, cut);
}

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 toDisplay(vec3 c) { return pow(max(c, 0.0), vec3(1.0 / 2.2)); }

void main() {
  // The rounded-box normal: flat mid-face, bending over the edges and corners. `across` is
  // how far past the flat middle this point is, along the face, in cube units.
  vec2 f = vUv - 0.5;
  vec2 across = f - clamp(f, vec2(-0.5 + kBevel), vec2(0.5 - kBevel));
  vec3 n = normalize(vNormal * kBevel + vRight * across.x + vUp * across.y);
  vec3 faceN = normalize(vNormal);
  vec3 v = normalize(-vViewPosition);
  // Lit from the viewer's side even when a mirrored view turns the winding around.
  if (dot(faceN, v) < 0.0) {
    n = -n;
    faceN = -faceN;
  }

  vec3 base = vColor.rgb;
  int mark = int(vParams.x + 0.5);
  int glow = int(vParams.y * 255.0 + 0.5);
  vec2 p = vUv * 2.0 - 1.0;
  float gem = 0.0;  // 1 on the gem's cut
  if (mark == kDiamond) {
    base = gemFace(base, p, gem);
  } else if (mark != 0) {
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
  vec2 edge = abs(p);
  float seam = smoothstep(0.955, 1.0, max(edge.x, edge.y));
  vec3 color = albedo * (ambient * 0.55 + vec3(1.0, 0.97, 0.92) * wrap * 0.95);
  color *= 1.0 - 0.35 * seam;
  color += shine * vec3(1.0, 0.98, 0.95);

  // A cool rim light catches the rounded edges, so dark pieces stand clear of the dusk
  // backdrop; the darker the piece, the more it needs, and a faint lift keeps its faces solid.
  float luma = dot(base, vec3(0.299, 0.587, 0.114));
  float facing = clamp(dot(n, v), 0.0, 1.0);
  float fresnel = pow(1.0 - facing, 3.0);
  float onBevel = smoothstep(0.25, 1.0, length(across) / kBevel);
  float dark = 1.0 - smoothstep(0.25, 0.6, luma);
  vec3 cool = vec3(0.45, 0.62, 0.95);
  color += cool * (fresnel * (0.08 + 0.22 * dark) + onBevel * (0.02 + 0.08 * dark) *
                   (0.5 + 0.5 * sky));
  color += cool * 0.025 * dark;

  if (glow >= 128) {
    // Selected: brighter in its own colour, with a warm glow that hugs the piece's outline and
    // breathes. Hinted: a mint line and glow on the outline that beat faster and further, so
    // the piece to turn next reads apart from the one tapped; the line's colour is the hint's
    // when the piece is both.
    bool hinted = (glow & 64) != 0;
    float pulse = hinted ? uBeat : uPulse;
    if ((glow & 32) != 0) color = color * (1.45 + 0.12 * uPulse) + albedo * 0.05;
    if (hinted) color *= 1.08 + 0.12 * pulse;
    float d = 1.0;  // to the nearest outline edge of this face, in cube units
    if ((glow & 1) != 0) d = min(d, 0.5 - f.x);
    if ((glow & 2) != 0) d = min(d, 0.5 + f.x);
    if ((glow & 4) != 0) d = min(d, 0.5 - f.y);
    if ((glow & 8) != 0) d = min(d, 0.5 + f.y);
    // A crisp line on the outline itself, soft light just inside it; the halo carries the
    // glow on outwards.
    float line = 1.0 - smoothstep(hinted ? 0.03 : 0.012, hinted ? 0.075 : 0.05, d);
    float band = exp(-d * (hinted ? 22.0 : 30.0)) * 0.45;
    vec3 tint = hinted ? vec3(0.42, 1.0, 0.72) : vec3(1.0, 0.66, 0.22);
    color = mix(color, tint * (1.1 + 0.3 * pulse), line * 0.9);
    color += tint * (band * (0.6 + 0.6 * pulse) + fresnel * 0.25);
  }
  if (gem > 0.0) {
    // The gem: a hard glint on its cut, and a twinkle that comes and goes.
    float sparkle = pow(max(dot(n, h), 0.0), 120.0) * 0.8;
    vec2 q = p - vec2(-0.26, 0.34);
    float twinkle = 0.3 + 0.7 * pow(max(sin(uGlint * 6.2831853), 0.0), 6.0);
    float rays = exp(-abs(q.x * q.y) * 160.0) * (1.0 - smoothstep(0.0, 0.42, length(q)));
    float core = exp(-dot(q, q) * 90.0);
    float facingEye = facing * facing;
    color += vec3(1.0) * gem * (sparkle + (rays * 0.9 + core * 0.8) * twinkle * facingEye);
  }
  if (vColor.a < 1.0) {
    // Goal previews and fading pieces: a faint glassy rim keeps their outline readable.
    float rim = pow(1.0 - facing, 2.0);
    color += vec3(0.55, 0.6, 0.75) * rim * 0.35 + albedo * 0.15;
  }
  fragColor = vec4(toDisplay(color), vColor.a);
}
