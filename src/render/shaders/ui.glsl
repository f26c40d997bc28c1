// Screen elements: rounded panels and buttons and SDF glyphs, all in one draw in the order the
// frame lists them; each element's four vertices carry its whole record.
precision highp float;

//@vertex
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aUv;
layout(location = 4) in vec4 aParams;

uniform vec2 uScreen;

out vec2 vPixel;
out vec2 vUv;
flat out vec4 vRect;
flat out vec4 vColor;
flat out vec4 vParams;
flat out vec4 vGlyphUv;

// The quad's corner from the vertex's place in it: (0,0), (1,0), (1,1), (0,1).
vec2 quadCorner() {
  int c = gl_VertexID & 3;
  return vec2(c == 1 || c == 2 ? 1.0 : 0.0, c >= 2 ? 1.0 : 0.0);
}

void main() {
  vec2 aCorner = quadCorner();
  // Buttons reach past their rectangle for the shadow beneath them.
  float margin = aParams.x > 0.5 && aParams.x < 1.5 ? 14.0 * aParams.z : 1.0;
  if (aParams.x > 1.5) margin = 0.0;
  vec2 lo = aRect.xy - margin, hi = aRect.zw + margin;
  vPixel = mix(lo, hi, aCorner);
  vec2 uvCorner = (vPixel - aRect.xy) / max(aRect.zw - aRect.xy, vec2(1e-4));
  vUv = mix(aUv.xy, aUv.zw, uvCorner);
  gl_Position = vec4(vPixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vRect = aRect;
  vColor = aColor;
  vParams = aParams;
  vGlyphUv = aUv;
}

//@fragment
in vec2 vPixel;
in vec2 vUv;
flat in vec4 vRect;
flat in vec4 vColor;
flat in vec4 vParams;
flat in vec4 vGlyphUv;

uniform sampler2D uAtlas;
uniform float uOnEdge;     // atlas value on a glyph's outline
uniform float uUnitsPerPixel;  // atlas value change per atlas pixel

out vec4 fragColor;

float sdRoundRect(vec2 p, vec2 halfSize, float radius) {
  vec2 d = abs(p) - halfSize + radius;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - radius;
}

vec4 over(vec4 top, vec4 below) { return top + below * (1.0 - top.a); }

void main() {
  float shape = vParams.x;
  float uiScale = vParams.z;
  if (shape > 1.5) {
    // Distances in screen pixels: the field's slope over the drawn size gives a one-pixel edge.
    float pixelsPerUnit = vParams.y / uUnitsPerPixel;
    float d = (texture(uAtlas, vUv).r - uOnEdge) * pixelsPerUnit;
    float alpha = clamp(d + 0.5, 0.0, 1.0);
    // The shadow is the glyph seen from 1.5 pixels lower, kept inside this glyph's cell.
    vec2 shadowUv = clamp(vUv + 1.5 * uiScale * dFdy(vUv), min(vGlyphUv.xy, vGlyphUv.zw),
                          max(vGlyphUv.xy, vGlyphUv.zw));
    float ds = (texture(uAtlas, shadowUv).r - uOnEdge) * pixelsPerUnit;
    float shadow = smoothstep(-2.0 * uiScale, 1.0, ds) * 0.28 * vColor.a;
    fragColor = over(vec4(vColor.rgb, 1.0) * vColor.a * alpha, vec4(0.0, 0.0, 0.05, 1.0) * shadow);
    return;
  }
  vec2 centre = 0.5 * (vRect.xy + vRect.zw);
  vec2 halfSize = 0.5 * (vRect.zw - vRect.xy);
  float radius = vParams.y;
  float d = sdRoundRect(vPixel - centre, halfSize, radius);
  float coverage = clamp(0.5 - d, 0.0, 1.0);
  vec3 rgb = vColor.rgb;
  vec4 shadow = vec4(0.0);
  if (shape > 0.5) {
    // Buttons: lit from above, a light lip along the top and a soft shadow below.
    float t = clamp((vPixel.y - vRect.y) / max(vRect.w - vRect.y, 1.0), 0.0, 1.0);
    rgb *= mix(0.84, 1.1, t);
    float lip = smoothstep(-3.0 * uiScale, -1.0 * uiScale, d) * smoothstep(0.6, 0.95, t);
    rgb = mix(rgb, vec3(1.0), 0.18 * lip);
    float blur = 9.0 * uiScale;
    float ds = sdRoundRect(vPixel - centre + vec2(0.0, 4.0 * uiScale), halfSize, radius);
    shadow = vec4(0.02, 0.0, 0.08, 1.0) * (1.0 - smoothstep(-blur, blur, ds)) * 0.45 * vColor.a;
  }
  fragColor = over(vec4(rgb, 1.0) * vColor.a * coverage, shadow);
}
