# cmake -DZV_MODULE=<ZVLibraryGraph.cmake> -DZV_WORK_DIR=<scratch folder> -P LibraryGraphTest.cmake
cmake_minimum_required(VERSION 3.25)

# Writes a project of static and interface libraries linked as given ("a:b c" links a to b and c) and
# configures it with the check; sets <result> and <output>.
function(configure_graph name links result output)
  set(dir ${ZV_WORK_DIR}/${name})
  file(REMOVE_RECURSE ${dir})
  file(WRITE ${dir}/source/empty.c "int empty_${name}(void) { return 0; }\n")
  set(text "cmake_minimum_required(VERSION 3.25)\nproject(${name} LANGUAGES C)\ninclude(${ZV_MODULE})\n")
  string(APPEND text "add_library(base INTERFACE)\nadd_subdirectory(sub)\n")
  file(WRITE ${dir}/source/sub/CMakeLists.txt "")
  foreach(entry IN LISTS links)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 library)
    list(GET parts 1 targets)
    string(REPLACE " " ";" targets "${targets}")
    # Half the libraries are made in a sub-folder, so links cross folders as in the real build.
    file(APPEND ${dir}/source/sub/CMakeLists.txt "add_library(${library} STATIC ../empty.c)\n")
    foreach(target IN LISTS targets)
      string(APPEND text "target_link_libraries(${library} PUBLIC ${target})\n")
    endforeach()
  endforeach()
  string(APPEND text "zv_check_library_graph()\n")
  file(WRITE ${dir}/source/CMakeLists.txt "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${dir}/source -B ${dir}/build
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

configure_graph(downward "top:middle base;middle:bottom base;bottom:base;side:bottom" code output)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "A graph that links only downward was refused:\n${output}")
endif()

configure_graph(cycle "top:middle;middle:bottom;bottom:top base;side:base" code output)
if(code EQUAL 0)
  message(FATAL_ERROR "A graph with a cycle was accepted:\n${output}")
endif()
string(REGEX MATCH "The libraries link in a cycle: [a-z> -]+" found "${output}")
string(REGEX REPLACE "[\n ]+$" "" found "${found}")
set(rounds
    "The libraries link in a cycle: top -> middle -> bottom -> top"
    "The libraries link in a cycle: middle -> bottom -> top -> middle"
    "The libraries link in a cycle: bottom -> top -> middle -> bottom")
if(NOT found IN_LIST rounds)
  message(FATAL_ERROR "The cycle was not named:\n${output}")
endif()
