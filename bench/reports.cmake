# Report runs benchmark (kinds 3 and 5 on a generated 200-teacher school); bench/CMakeLists.txt includes this file.
add_executable(reports_bench ${CMAKE_CURRENT_LIST_DIR}/reports_bench.cpp)
target_link_libraries(reports_bench PRIVATE torvik_reports benchmark::benchmark)
target_include_directories(reports_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/reports/tables)
target_compile_definitions(reports_bench PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
