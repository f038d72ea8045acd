# Master-data window benchmark: the list windows opened and the pickers typed into on a school of 400
# classes, 400 teachers and 800 courses; bench/CMakeLists.txt includes this file.
add_executable(screens_bench ${CMAKE_CURRENT_LIST_DIR}/screens_bench.cpp)
target_link_libraries(screens_bench PRIVATE torvik_ui benchmark::benchmark)
# The windows' controls are reached through the ui_UnitN.h headers generated for torvik_ui.
target_include_directories(screens_bench PRIVATE $<TARGET_PROPERTY:torvik_ui,BINARY_DIR>/torvik_ui_autogen/include)
set_target_properties(screens_bench PROPERTIES AUTOUIC OFF)
target_compile_definitions(screens_bench PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
