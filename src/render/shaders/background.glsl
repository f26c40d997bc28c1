// The backdrop: a dusk gradient with a soft glow behind the pieces and a faint vignette, as one
// triangle that covers the screen.
precision highp float;

//@vertex
out vec2 vUv;

void main() {
  // Corners (-1,-1), (3,-1), (-1,3): one triangle over the whole viewport.
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 1.0, 1.0);
}

//@fragment
in vec2 vUv;

uniform vec2 uScreen;
uniform float uDither;  // 1, or 0 for images that are quantised later (the app's icons)

out vec4 fragColor;

void main() {
  vec3 top = vec3(0.105, 0.150, 0.330);
  vec3 bottom = vec3(0.310, 0.180, 0.420);
  vec3 color = mix(bottom, top, smoothstep(0.0, 1.0, vUv.y));
  // Aspect-correct distances, so the glow is round on a tall phone screen.
  vec2 p = (vUv - 0.5) * vec2(uScreen.x / uScreen.y, 1.0);
  float glow = exp(-dot(p - vec2(0.0, 0.02), p - vec2(0.0, 0.02)) * 7.0);
  color += vec3(0.16, 0.13, 0.24) * glow;
  vec2 q = vUv - 0.5;
  color *= 1.0 - 0.45 * dot(q, q) * 1.6;
  // A little ordered noise hides the gradient's banding on 8-bit screens.
  float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  color += uDither * (noise - 0.5) / 255.0;
  fragColor = vec4(color, 1.0);
}
