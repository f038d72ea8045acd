# Excel 97 writer benchmark; bench/CMakeLists.txt includes this file.
add_executable(xls_bench ${CMAKE_CURRENT_LIST_DIR}/xls_bench.cpp)
target_link_libraries(xls_bench PRIVATE torvik_reports benchmark::benchmark)
target_compile_definitions(xls_bench PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
