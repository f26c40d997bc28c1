# The host's header-only libraries for a cross build: a folder of links to exactly these, so
# the wasm compiler never sees the host's C library headers beside them.
set(QT_HOST_HEADERS_DIR ${CMAKE_BINARY_DIR}/host-headers)
if(NOT EXISTS ${QT_HOST_HEADERS_DIR})
  file(MAKE_DIRECTORY ${QT_HOST_HEADERS_DIR})
  foreach(library IN ITEMS glm nlohmann stb)
    if(NOT EXISTS /usr/include/${library})
      message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/ensure-deps.sh")
    endif()
    file(CREATE_LINK /usr/include/${library} ${QT_HOST_HEADERS_DIR}/${library} SYMBOLIC)
  endforeach()
endif()
