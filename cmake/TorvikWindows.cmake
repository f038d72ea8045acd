# torvik_windows(NAME SOURCES src... FORMS x.ui... LIBS lib...): one subsystem's windows as a library. Its
# forms become ui_*.h headers in the library's own build folder, which it exports beside its source folder,
# so the tests and benchmarks that drive the windows' controls include them like any other header of it.
# Each window's unit includes its own moc_*.cpp at its end, so no library compiles a separate unit of
# meta-object code with all of Qt's headers again.
function(torvik_windows name)
  cmake_parse_arguments(W "" "" "SOURCES;FORMS;LIBS" ${ARGN})
  set(forms)
  if(W_FORMS)
    qt6_wrap_ui(forms ${W_FORMS})
  endif()
  add_library(${name} STATIC ${W_SOURCES} ${W_FORMS} ${forms})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${W_LIBS})
  torvik_layer(${name} gui)
endfunction()
