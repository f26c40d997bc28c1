// Confetti and glints of the win bursts: camera-facing quads placed in world space.
precision highp float;

//@vertex
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;

uniform mat4 uView;
uniform mat4 uProjection;

out vec2 vCorner;
flat out vec4 vColor;
flat out vec4 vShape;

// The quad's corner from the vertex's place in it: (-1,-1), (1,-1), (1,1), (-1,1).
vec2 quadCorner() {
  int c = gl_VertexID & 3;
  return vec2(c == 1 || c == 2 ? 1.0 : -1.0, c >= 2 ? 1.0 : -1.0);
}

void main() {
  vec2 aCorner = quadCorner();
  bool glint = aShape.z > 0.5;
  // Confetti is a small paper strip; its short side shrinks as it tumbles.
  vec2 halfSize = glint ? vec2(aPositionSize.w) : aPositionSize.w * vec2(1.0, 0.5 * max(abs(aShape.y), 0.15));
  float c = cos(aShape.x), s = sin(aShape.x);
  vec2 offset = mat2(c, s, -s, c) * (aCorner * halfSize);
  vec4 centre = uView * vec4(aPositionSize.xyz, 1.0);
  gl_Position = uProjection * (centre + vec4(offset, 0.0, 0.0));
  vCorner = aCorner;
  vColor = aColor;
  vShape = aShape;
}

//@fragment
in vec2 vCorner;
flat in vec4 vColor;
flat in vec4 vShape;

out vec4 fragColor;

void main() {
  if (vShape.z > 0.5) {
    // A glint: bright core, soft halo and a four-pointed twinkle; added to what is behind.
    float r = length(vCorner);
    float core = exp(-r * r * 18.0);
    float halo = exp(-r * r * 4.0) * 0.35;
    float rays = exp(-abs(vCorner.x * vCorner.y) * 60.0) * (1.0 - smoothstep(0.2, 1.0, r)) * 0.6;
    fragColor = vColor * (core + halo + rays);
    return;
  }
  // Paper catches the light as it turns over.
  float shade = 0.68 + 0.32 * abs(vShape.y);
  float edge = 1.0 - smoothstep(0.82, 1.0, max(abs(vCorner.x), abs(vCorner.y)));
  fragColor = vec4(vColor.rgb * shade, vColor.a) * edge;
}
