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

# tevo_precompiled(TARGET) gives the target the precompiled standard headers
# of cmake/pch/std.h. They are built once, by the object library tevopch,
# and every library, test program and the benchmark program reuse that image.
# The compiler accepts it only where the options match and every macro defined
# on tevopch's command line is defined alike, so tevopch is built like our
# libraries (-fPIC, the warnings, the Qt and Boost definitions) but without
# a target's own definitions such as tevorun_EXPORTS. A target that changes
# its options would have the compiler quietly parse the headers instead
# (-Winvalid-pch shows it).
add_library(tevopch OBJECT ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(tevopch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Boost::context)
target_link_libraries(tevopch PRIVATE Qt6::Network)
target_precompile_headers(tevopch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/std.h)

function(tevo_precompiled target)
  target_precompile_headers(${target} REUSE_FROM tevopch)
endfunction()

# tevo_test_folder(DIR LIBS...) makes one test program of the tests/DIR/**/*_test.cpp
# files (and tests/DIR/support/*.cpp), linked with the named libraries, and
# registers each of its cases with CTest, so every case still runs in a
# process of its own; one program a folder keeps the links few. A test file
# whose name holds "qt" makes a program of its own (DIR_NAME), since such
# files set up their Qt application object their own way.
function(tevo_test_folder dir)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*_test.cpp)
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

# Test programs compile their files in batches of eight (CMake's unity build):
# each batch parses gtest, the standard library and our headers once and
# emits each shared template once, which cuts the tests' compile time by about
# two thirds. The files of a batch share one translation unit, so two test
# files of one folder must not define the same name at file scope (a helper,
# a type, a constant); the compiler reports such a clash as a redefinition.
# Rename the helper, or list the file in TEVO_TESTS_ALONE (tests/CMakeLists.txt)
# to compile it on its own. -DTEVO_UNITY_TESTS=OFF compiles every file alone.
option(TEVO_UNITY_TESTS "Compile the test files in batches (unity build)" ON)

function(tevo_test_program target sources)
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${TEVO_UNITY_TESTS}
    UNITY_BUILD_BATCH_SIZE 8)
  tevo_precompiled(${target})
  # Every program may make data sets on either back end (tests/support/test_backend.h).
  target_link_libraries(${target} PRIVATE ${ARGN} tevo_pgtest GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 120)
endfunction()

# tevo_tests_on_postgres(TARGET [FILTER]) registers the program's cases (or
# those the gtest filter names) once more, named "pg." first, with their
# data sets on the program's private PostgreSQL cluster
# (tests/support/test_backend.h) instead of SQLite.
function(tevo_tests_on_postgres target)
  set(filter "*")
  if(ARGC GREATER 1)
    set(filter "${ARGV1}")
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "pg."
    TEST_FILTER "${filter}"
    TEST_LIST ${target}_PG_TESTS
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "TEVO_TEST_BACKEND=set:postgres"
    DISCOVERY_TIMEOUT 120)
endfunction()
