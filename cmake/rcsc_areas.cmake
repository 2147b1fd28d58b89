# Helpers that declare the client library's areas.
#
# rcsc_area(NAME [DEPS area...]) builds rcsc/NAME/*.cpp into the static archive rcsc_NAME
# (an interface target when the area has only headers). Headers are included as
# <rcsc/NAME/file.h>, so the project root is the include root.

set(RCSC_AREAS "" CACHE INTERNAL "")

function(rcsc_area name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/rcsc/${name}/*.cpp)
  set(deps "")
  foreach(d IN LISTS A_DEPS)
    list(APPEND deps rcsc_${d})
  endforeach()
  if(srcs)
    add_library(rcsc_${name} STATIC ${srcs})
    target_include_directories(rcsc_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(rcsc_${name} PUBLIC ${deps} Boost::headers ZLIB::ZLIB)
  else()
    add_library(rcsc_${name} INTERFACE)
    target_include_directories(rcsc_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(rcsc_${name} INTERFACE ${deps} Boost::headers ZLIB::ZLIB)
  endif()
  set(RCSC_AREAS ${RCSC_AREAS} ${name} CACHE INTERNAL "")
endfunction()

# The whole library: every area, in the order they were declared.
function(rcsc_library name)
  add_library(${name} INTERFACE)
  foreach(a IN LISTS RCSC_AREAS)
    target_link_libraries(${name} INTERFACE rcsc_${a})
  endforeach()
endfunction()
