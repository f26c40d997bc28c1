# Writes every shader file into one C++ source as a raw string named after the file
# (cubes.glsl -> kCubesShader, cube_ids.glsl -> kCubeIdsShader), declared in
# render/shader_sources.h.
set(body "// Generated from src/render/shaders at build time; edit the .glsl files instead.\n")
string(APPEND body "#include \"render/shader_sources.h\"\n\nnamespace quarterturn::render::shaders {\n")
foreach(file IN LISTS FILES)
  get_filename_component(stem ${file} NAME_WE)
  string(REPLACE "_" ";" words ${stem})
  set(name "")
  foreach(word IN LISTS words)
    string(SUBSTRING ${word} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${word} 1 -1 rest)
    string(APPEND name ${first}${rest})
  endforeach()
  file(READ ${file} text)
  # Comments and indentation are for people; the page ships every byte. Lines stay lines, so
  # the preprocessor's directives and the //@ section marks keep working.
  string(REGEX REPLACE "//([^@\n][^\n]*)?\n" "\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REGEX REPLACE "\n\n+" "\n" text "${text}")
  string(APPEND body "const char* const k${name}Shader = R\"glsl(${text})glsl\";\n")
endforeach()
string(APPEND body "}  // namespace quarterturn::render::shaders\n")
# Only touch the output when it changes, so a reconfigure does not rebuild the library.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${body}")
  file(WRITE ${OUT} "${body}")
endif()
