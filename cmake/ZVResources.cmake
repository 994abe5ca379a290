# Embedding of resource files into executables.
#
# zv_add_resources(<name> ENTRIES <type> <name> <file> ...)
# Makes the object library <name>: a generated source holding each file as a
# byte array with its resource type and name. An executable that links it
# finds these resources through ZV::Platform::ResourceModule::Executable().
# Integer identifiers are written "#<number>" as the Windows resource
# functions accept them.
#
# zv_add_utf16_document(<variable> <master>)
# Adds the build step that writes the UTF-8 XML document <master> as UTF-16
# with a byte-order mark into the build folder, and sets <variable> to the
# written file, which zv_add_resources can then embed.
function(zv_add_resources target)
  cmake_parse_arguments(ARG "" "" "ENTRIES" ${ARGN})
  list(LENGTH ARG_ENTRIES count)
  math(EXPR remainder "${count} % 3")
  if(NOT remainder EQUAL 0)
    message(FATAL_ERROR "zv_add_resources: ENTRIES take triples of type, name and file")
  endif()
  set(manifest "")
  set(files "")
  math(EXPR last "${count} - 1")
  foreach(index RANGE 0 ${last} 3)
    math(EXPR name_index "${index} + 1")
    math(EXPR file_index "${index} + 2")
    list(GET ARG_ENTRIES ${index} type)
    list(GET ARG_ENTRIES ${name_index} name)
    list(GET ARG_ENTRIES ${file_index} file)
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    string(APPEND manifest "${type}|${name}|${file}\n")
    list(APPEND files ${file})
  endforeach()
  set(manifest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  file(CONFIGURE OUTPUT ${manifest_file} CONTENT "${manifest}")
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest_file} -DOUTPUT=${source}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${files} ${manifest_file} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  add_library(${target} OBJECT ${source})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

find_program(ZV_ICONV iconv REQUIRED)

function(zv_add_utf16_document variable master)
  get_filename_component(master ${master} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(name ${master} NAME)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/utf16/${name})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/utf16
    COMMAND ${CMAKE_COMMAND} -DINPUT=${master} -DOUTPUT=${output} -DICONV=${ZV_ICONV}
            -P ${PROJECT_SOURCE_DIR}/cmake/Utf16Document.cmake
    DEPENDS ${master} ${PROJECT_SOURCE_DIR}/cmake/Utf16Document.cmake
    COMMENT "Writing ${name} as UTF-16"
    VERBATIM)
  set(${variable} ${output} PARENT_SCOPE)
endfunction()
