# GLM for the web build, from the host's headers (find_package looks here through glm_DIR).
include(${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake)
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED GLOBAL)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${QT_HOST_HEADERS_DIR})
endif()
