// The piece-id pass: the pieces' cubes from the same vertex stream as the picture, each in its
// piece's id colour.
precision highp float;

//@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 6) in vec4 aIdColor;

uniform mat4 uView;
uniform mat4 uProjection;

// Both cube programs place vertices alike, so a depth laid down by one is met by the other.
invariant gl_Position;

flat out vec4 vIdColor;

void main() {
  gl_Position = uProjection * (uView * vec4(aPosition, 1.0));
  vIdColor = aIdColor;
}

//@fragment
flat in vec4 vIdColor;

out vec4 fragColor;

void main() { fragColor = vIdColor; }
