# Tries the layer check of cmake/QvModule.cmake on the tiny project in layers/:
# the sound project configures, and each fault stops the configuration naming
# the engine library and the file at fault: a link to Qt Widgets (direct,
# transitive, a window library), a window header (by module, by class), a
# header of a library not linked (another engine, the folder's own windows),
# and a call of a process-wide accessor in a rule that takes its context from
# its callers.
#   cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -DGENERATOR=<generator> -P CheckLayers.cmake
set(cases ok link transitive window include bare unlinked ownwindow accessor)
set(expect_ok "")
set(expect_link "engine library fx links Qt6::Widgets")
set(expect_transitive "engine library base links Qt6::PrintSupport")
set(expect_window "engine library fx links fx_ui")
set(expect_include "engine library fx: .*/Regra.h includes <QtWidgets/QDialog>")
set(expect_bare "engine library fx: .*/Regra.h includes <QDialog>")
set(expect_unlinked "engine library fx: .*/Motor.h includes \"../outro/Sessao.h\" of outro, which fx does not link")
set(expect_ownwindow "engine library fx: .*/Regra.h includes \"frmJanela.h\" of fx_ui, which fx does not link")
set(expect_accessor "engine library fx: .*/src/RegraUtilizador.h calls Sessao::atual \\(its callers hand it the values\\)")

set(failures)
foreach(case ${cases})
  set(dir ${WORK}/${case})
  file(REMOVE_RECURSE ${dir})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/cmake/tests/layers -B ${dir} -G ${GENERATOR} -DCASE=${case}
            -DQV_MODULE=${SOURCE}/cmake/QvModule.cmake
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " err "${err}")
  if(case STREQUAL "ok")
    if(NOT rc EQUAL 0)
      list(APPEND failures "ok: the sound project did not configure: ${err}")
    endif()
  elseif(rc EQUAL 0)
    list(APPEND failures "${case}: the fault was not caught")
  elseif(NOT err MATCHES "${expect_${case}}")
    list(APPEND failures "${case}: expected \"${expect_${case}}\" in: ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
