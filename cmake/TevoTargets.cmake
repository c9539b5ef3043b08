# Helpers that keep every library and test target built the same way.
#
# tevo_sources(VAR DIR...) collects the .cpp and .h files of the given folders
# (not recursive), so adding a file needs no edit of a CMakeLists.txt. Headers
# are listed too so that a re-glob shows new Q_OBJECT headers to moc.
function(tevo_sources var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND all ${found})
  endforeach()
  list(SORT all)
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# tevo_test_folder(DIR LIBS...) makes one test program of the tests/DIR/*_test.cpp
# files (and tests/DIR/support/*.cpp), linked with the named libraries, and
# registers each of its cases with CTest, so every case still runs in a
# process of its own; one program a folder keeps the links few. A test file
# whose name holds "qt" makes a program of its own (DIR_NAME), since such
# files set up their Qt application object their own way.
function(tevo_test_folder dir)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/support/*.cpp)
  list(SORT tests)
  set(plain)
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    if(name MATCHES "qt")
      tevo_test_program(${dir}_${name} "${src};${support}" ${ARGN})
    else()
      list(APPEND plain ${src})
    endif()
  endforeach()
  if(plain)
    tevo_test_program(${dir}_tests "${plain};${support}" ${ARGN})
  endif()
endfunction()

function(tevo_test_program target sources)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 120)
endfunction()
