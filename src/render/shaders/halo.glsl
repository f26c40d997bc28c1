// The selected piece's halo, a warm glow in each outline face's plane fading out past the
// piece's edges; the hinted piece's is mint and beats faster. Drawn over the opaque pieces with MAX blending, so where halos meet at a
// corner they join instead of adding up.
precision highp float;

//@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aFacePosition;  // x, y across the face / (0.5 + halo width)
layout(location = 5) in vec4 aFace;          // w: the glow byte (cube_instances.h), over 255

uniform mat4 uView;
uniform mat4 uProjection;

invariant gl_Position;

out vec2 vAt;
flat out int vEdges;
flat out int vHinted;

void main() {
  gl_Position = uProjection * (uView * vec4(aPosition, 1.0));
  vAt = aFacePosition.xy;
  int glow = int(aFace.w * 255.0 + 0.5);
  vEdges = glow & 15;
  vHinted = (glow & 64) != 0 ? 1 : 0;
}

//@fragment
in vec2 vAt;
flat in int vEdges;
flat in int vHinted;

uniform float uPulse;  // 0..1, the same breathing as the piece's own glow
uniform float uBeat;   // 0..1, the hint's beat
uniform float uReach;  // 0.5 + halo width, in cube units

out vec4 fragColor;

void main() {
  vec2 at = vAt * uReach;
  // Distance past the outline edges, in cube units; seams run on into the next face.
  vec2 past = vec2(0.0);
  if ((vEdges & 1) != 0) past.x = max(past.x, at.x - 0.5);
  if ((vEdges & 2) != 0) past.x = max(past.x, -0.5 - at.x);
  if ((vEdges & 4) != 0) past.y = max(past.y, at.y - 0.5);
  if ((vEdges & 8) != 0) past.y = max(past.y, -0.5 - at.y);
  float d = length(past) / (uReach - 0.5);
  if (d <= 0.0 || d >= 1.0) discard;  // the face itself is drawn by the piece
  if (vHinted != 0) {
    float glow = pow(1.0 - d, 1.3) * (0.75 + 0.5 * uBeat);
    fragColor = vec4(vec3(0.42, 1.0, 0.72) * glow, 0.0);
    return;
  }
  float glow = pow(1.0 - d, 1.7) * (0.85 + 0.3 * uPulse);
  fragColor = vec4(vec3(1.0, 0.66, 0.22) * glow, 0.0);
}
