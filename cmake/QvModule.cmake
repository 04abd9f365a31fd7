# qv_add_module(<target> [DIR <folder>] [DEPS <targets...>]
#               [WINDOWS <name patterns...>] [WINDOW_DEPS <targets...>] [TEST_DEPS <targets...>])
#
# A module is one folder. Its engine files (computations, SQL, file writers,
# rules) form the engine library <target>, which never links Qt Widgets; the
# files whose names match a WINDOWS pattern (a glob on the file name without
# its extension, such as `frm*` or `RecordWindow`) form the window library
# <target>_ui over it, which links the engine, WINDOW_DEPS and Qt6::Widgets.
# `WINDOWS *` makes the whole folder a window library (then named <target>
# itself, with no engine library). The files in <folder>/tests/ form one
# GoogleTest executable registered with CTest; it links the window library when
# the folder has one, the engine library otherwise, and TEST_DEPS.
#
# Every engine library is checked at the end of the configuration
# (qv_check_layers): one that reaches Qt Widgets through its links, one of
# whose files includes a Qt Widgets, Print Support, Charts or PDF Widgets header
# or a header of a project library it does not link, or a file that takes its
# context from its callers (QV_CONTEXT_FROM_CALLERS) but calls a process-wide
# accessor, stops the configuration with the target's and the file's names.
#
# The libraries and test programs share three precompiled headers (engine,
# window, test), each made once by a holder target and reused by the others
# (qv_use_pch); see cmake/QvTests.cmake for how test programs are registered.
set(QV_COMMON_PCH <QtCore/QtCore> <QtSql/QtSql> <vector> <memory> <optional> <functional>)
# A holder links only what every target of its kind links (a definition such
# as QT_SQL_LIB made for the header but missing in a target voids it there);
# the headers of Qt Sql are found through Qt Core's include folder.
set(QV_PCH_engine ${QV_COMMON_PCH})
set(QV_PCH_engine_LIBS Qt6::Core)
set(QV_PCH_window ${QV_COMMON_PCH})
set(QV_PCH_window_LIBS Qt6::Widgets)
set(QV_PCH_tests ${QV_COMMON_PCH} <gtest/gtest.h>)
set(QV_PCH_tests_LIBS Qt6::Widgets GTest::gtest GTest::gmock)
include(${CMAKE_CURRENT_LIST_DIR}/QvTests.cmake)

# The Qt libraries that bring windows with them: an engine library reaching any
# of them fails the configuration.
set(QV_WINDOW_QT_LIBRARIES Qt6::Widgets Qt6::PrintSupport Qt6::Charts Qt6::PdfWidgets Qt6::OpenGLWidgets
                           Qt6::QuickWidgets)
set(QV_WINDOW_QT_MODULES QtWidgets QtPrintSupport QtCharts QtPdfWidgets QtOpenGLWidgets QtQuickWidgets)

# Engine files that receive their context (user, rights, company, dates,
# configuration, settings) from their callers, as "<folder>/<file pattern>"
# (the module's folder name and a glob on the file name without extension):
# the payroll and pay-run engines, the tables and employees, and the register
# rules and the record store of the shell. None of them may call a
# process-wide accessor, so that each runs on a context of its own (a second
# company, a worker, a test) and reads nothing a window left behind.
set(QV_CONTEXT_FROM_CALLERS payroll/* payslips/* tables/* employees/* declarations/* shell/Regras* forms/RecordStore*)
# The session layer among them, which may: the singletons' own files.
set(QV_SESSION_LAYER payroll/ConfigBase payroll/ClsDefault)
# The process-wide accessors (CMake regular expressions): the session, the
# application context, the user of the log-in, the working year, the payroll's
# configuration and defaults, the installation and workstation settings, the
# window registry's facts of the current user and the print context.
set(QV_SESSION_ACCESSORS
    "Sessao::(atual|definir)[ \t]*\\("
    "ClsAppContexto::atual[ \t]*\\("
    "cls2004UserGab::atual[ \t]*\\("
    "Cls2004Ano::atual[ \t]*\\("
    "ConfigBase::daSessao[ \t]*\\("
    "ClsDefault::daSessao[ \t]*\\("
    "ContextoImpressao::atual[ \t]*\\("
    "RegistoJanelas::factos[ \t]*\\("
    "AppSettings::[A-Za-z_]+[ \t]*\\("
    "cls2004GabSettings[ \t]*[A-Za-z_({]"
    "QSettings[ \t]*[A-Za-z_({]")

function(qv_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 reports Qt's own containers (QList copies inside QArrayDataPointer)
      # as dangling or uninitialised at -O2: false alarms in Qt headers.
      target_compile_options(${target} PRIVATE -Wno-dangling-pointer -Wno-maybe-uninitialized)
    endif()
    if(QV_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# Declares a target an engine library (checked by qv_check_layers) or a window library.
function(qv_mark_engine target)
  set_property(GLOBAL APPEND PROPERTY QV_ENGINE_TARGETS ${target})
endfunction()
function(qv_mark_window target)
  set_property(GLOBAL APPEND PROPERTY QV_WINDOW_TARGETS ${target})
endfunction()

# The shared precompiled header of a kind (engine, window or tests) for a
# target. The first use makes its holder, qv_pch_<kind>: an object library of
# one empty file that compiles the header with the kind's Qt and GoogleTest
# definitions and the same warnings, so that every target of the kind may
# reuse it (GCC refuses a header made with other flags, which -Winvalid-pch
# and -Werror turn into a failed build).
function(qv_use_pch target kind)
  set(holder qv_pch_${kind})
  if(NOT TARGET ${holder})
    set(src ${CMAKE_BINARY_DIR}/${holder}.cpp)
    file(CONFIGURE OUTPUT ${src} CONTENT "// Generated: compiles the shared ${kind} precompiled header.\n")
    add_library(${holder} OBJECT ${src})
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    target_link_libraries(${holder} PRIVATE ${QV_PCH_${kind}_LIBS})
    target_precompile_headers(${holder} PRIVATE ${QV_PCH_${kind}})
    qv_warnings(${holder})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# The shared precompiled header for a target outside the modules (a
# benchmark): the window one when it reaches Qt Widgets through its links, the
# engine one otherwise. Call it once the target's links are all set.
function(qv_use_pch_of_links target)
  _qv_reachable(${target} reached)
  if(Qt6::Widgets IN_LIST reached)
    qv_use_pch(${target} window)
  else()
    qv_use_pch(${target} engine)
  endif()
endfunction()

# A static library of the given files, or an interface library when there is
# nothing to compile (the module is then only its dependencies). `kind` names
# its precompiled header (engine or window).
# moc's step of a target reruns only when a file it scanned last time
# changes: a header that a merge or checkout adds to the folder (found by the
# glob, which reruns the configuration) would not be scanned, and its
# Q_OBJECT class would have no vtable. When the target's header list differs
# from the last configuration's, its step's stamp is removed so that the next
# build runs it.
function(qv_autogen_rescan target)
  set(headers ${ARGN})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  list(SORT headers)
  string(JOIN "\n" now ${headers})
  set(seen ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_headers.txt)
  set(before "")
  if(EXISTS ${seen})
    file(READ ${seen} before)
  endif()
  if(NOT before STREQUAL now)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${seen} "${now}")
  endif()
endfunction()

function(qv_library target dir kind)
  set(files ${ARGN})
  list(FILTER files INCLUDE REGEX "\\.cpp$")
  if(files)
    add_library(${target} STATIC ${ARGN})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${dir})
    qv_autogen_rescan(${target} ${ARGN})
    qv_use_pch(${target} ${kind})
    qv_warnings(${target})
  else()
    add_library(${target} INTERFACE ${ARGN})
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR} ${dir})
  endif()
endfunction()

function(qv_link target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

function(qv_add_module target)
  cmake_parse_arguments(M "" "DIR" "DEPS;WINDOWS;WINDOW_DEPS;TEST_DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB all CONFIGURE_DEPENDS ${M_DIR}/*.cpp ${M_DIR}/*.h ${M_DIR}/*.qrc)
  # RegistoModulo.cpp offers the folder's schema registration: it goes into
  # each program that links the folder (qv_add_registrars), not the library.
  set(registrar ${M_DIR}/RegistoModulo.cpp)
  list(REMOVE_ITEM all ${registrar})
  # ArranqueServicos.cpp installs services the folder gives other folders'
  # windows: it goes into each test program that reaches the folder's windows,
  # whatever folder the program belongs to (qv_add_arranques).
  set(arranque ${M_DIR}/ArranqueServicos.cpp)
  list(REMOVE_ITEM all ${arranque})

  # Window files: the names matching a WINDOWS pattern.
  set(engine_files)
  set(window_files)
  foreach(f ${all})
    get_filename_component(name ${f} NAME_WE)
    set(is_window FALSE)
    foreach(pattern ${M_WINDOWS})
      string(REPLACE "*" ".*" rx "${pattern}")
      string(REPLACE "?" "." rx "${rx}")
      if(name MATCHES "^${rx}$")
        set(is_window TRUE)
      endif()
    endforeach()
    if(is_window)
      list(APPEND window_files ${f})
    else()
      list(APPEND engine_files ${f})
    endif()
  endforeach()

  # Which library each file belongs to, for the include check of qv_check_layers.
  get_filename_component(folder ${M_DIR} NAME)
  if(M_WINDOWS STREQUAL "*")
    set(window_target ${target})
  else()
    set(window_target ${target}_ui)
  endif()
  foreach(f ${engine_files})
    set_property(GLOBAL PROPERTY "QV_OWNER ${f}" ${target})
  endforeach()
  foreach(f ${window_files})
    set_property(GLOBAL PROPERTY "QV_OWNER ${f}" ${window_target})
  endforeach()

  if(M_WINDOWS STREQUAL "*")
    # The folder is windows only.
    qv_library(${target} ${M_DIR} window ${window_files})
    qv_link(${target} ${M_DEPS} ${M_WINDOW_DEPS} Qt6::Widgets)
    qv_mark_window(${target})
    set(test_target ${target})
  else()
    qv_library(${target} ${M_DIR} engine ${engine_files})
    qv_link(${target} ${M_DEPS})
    qv_mark_engine(${target})
    if(EXISTS ${registrar})
      set_property(TARGET ${target} PROPERTY QV_REGISTRAR ${registrar})
    endif()
    set_property(TARGET ${target} PROPERTY QV_SOURCES ${engine_files})
    set_property(TARGET ${target} PROPERTY QV_FOLDER ${folder})
    set(test_target ${target})
    if(M_WINDOWS)
      if(NOT window_files)
        message(FATAL_ERROR "${target}: no file of ${M_DIR} matches the WINDOWS patterns ${M_WINDOWS}")
      endif()
      qv_library(${target}_ui ${M_DIR} window ${window_files})
      qv_link(${target}_ui ${target} ${M_WINDOW_DEPS} Qt6::Widgets)
      qv_mark_window(${target}_ui)
      set(test_target ${target}_ui)
    endif()
  endif()
  if(EXISTS ${arranque})
    set_property(TARGET ${window_target} PROPERTY QV_ARRANQUE ${arranque})
  endif()

  if(QV_BUILD_TESTS AND EXISTS ${M_DIR}/tests)
    file(GLOB tsrcs CONFIGURE_DEPENDS ${M_DIR}/tests/*.cpp ${M_DIR}/tests/*.h ${M_DIR}/tests/*.qrc)
    if(tsrcs)
      set(tname ${target}_tests)
      add_executable(${tname} ${tsrcs})
      qv_autogen_rescan(${tname} ${tsrcs})
      target_link_libraries(${tname} PRIVATE ${test_target} ${M_TEST_DEPS} qv_testsupport GTest::gtest GTest::gmock
                                             Qt6::Test)
      target_include_directories(${tname} PRIVATE ${M_DIR}/tests)
      qv_warnings(${tname})
      qv_add_registrars(${tname})
      qv_add_gtest(${tname})
    endif()
  endif()
endfunction()

# The schema registrations of every folder the program links (RegistoModulo.cpp),
# compiled into the program so that the test support can run them at start.
function(qv_add_registrars exe)
  set_property(GLOBAL APPEND PROPERTY QV_PROGRAMAS ${exe})
  _qv_add_files_of(${exe} QV_REGISTRAR)
endfunction()

# The start-up files (ArranqueServicos.cpp) of every folder that each program
# of qv_add_registrars reaches, added once every folder exists as a target: a
# program of a folder configured before the one that gives the services gets
# them too, and no schema registration comes with them.
function(qv_add_arranques)
  get_property(programas GLOBAL PROPERTY QV_PROGRAMAS)
  foreach(exe ${programas})
    _qv_add_files_of(${exe} QV_ARRANQUE)
  endforeach()
endfunction()

# Compiles into exe the file that the target property `property` names on
# every library exe reaches.
function(_qv_add_files_of exe property)
  get_target_property(links ${exe} LINK_LIBRARIES)
  _qv_reachable("${links}" reached)
  foreach(t ${reached})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(f ${t} ${property})
    if(f)
      target_sources(${exe} PRIVATE ${f})
    endif()
  endforeach()
endfunction()

# The targets a target links, directly or through any of them. Generator
# expressions that only wrap a name ($<LINK_ONLY:x>, $<BUILD_INTERFACE:x>) are
# followed; other ones are ignored.
function(_qv_reachable start out)
  set(seen)
  set(queue ${start})
  while(queue)
    list(POP_FRONT queue t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(alias ${t} ALIASED_TARGET)
    if(alias)
      list(APPEND queue ${alias})
    endif()
    get_target_property(type ${t} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${t} LINK_LIBRARIES)
      if(own)
        list(APPEND links ${own})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(l ${links})
      if(l MATCHES "^\\$<(LINK_ONLY|BUILD_INTERFACE):([^>$]+)>$")
        set(l ${CMAKE_MATCH_2})
      endif()
      if(TARGET ${l})
        list(APPEND queue ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The Qt window headers an engine file may not include: <QtWidgets/...> and the
# like by module, and the class headers of those modules by bare name.
function(_qv_window_headers out)
  get_property(cached GLOBAL PROPERTY QV_WINDOW_HEADERS_CACHE SET)
  if(cached)
    get_property(names GLOBAL PROPERTY QV_WINDOW_HEADERS_CACHE)
    set(${out} ${names} PARENT_SCOPE)
    return()
  endif()
  set(names)
  foreach(lib ${QV_WINDOW_QT_LIBRARIES})
    if(TARGET ${lib})
      get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(d ${dirs})
        get_filename_component(module ${d} NAME)
        if(module IN_LIST QV_WINDOW_QT_MODULES AND IS_DIRECTORY ${d})
          file(GLOB headers RELATIVE ${d} ${d}/Q*)
          list(FILTER headers EXCLUDE REGEX "\\.")
          list(APPEND names ${headers})
        endif()
      endforeach()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY QV_WINDOW_HEADERS_CACHE ${names})
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Whether an engine file, by "<folder>/<name without extension>", takes its
# context from its callers (QV_CONTEXT_FROM_CALLERS, less QV_SESSION_LAYER).
function(_qv_context_from_callers folder file out)
  get_filename_component(name ${file} NAME_WE)
  set(result FALSE)
  foreach(pattern ${QV_CONTEXT_FROM_CALLERS})
    string(REPLACE "*" ".*" rx "${pattern}")
    string(REPLACE "?" "." rx "${rx}")
    if("${folder}/${name}" MATCHES "^${rx}$")
      set(result TRUE)
    endif()
  endforeach()
  if("${folder}/${name}" IN_LIST QV_SESSION_LAYER)
    set(result FALSE)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Fails the configuration when an engine library reaches a window library or a
# Qt library with windows; when one of its files includes a window header or a
# header of a project library (engine or window) that the engine library does
# not link, directly or through another; or when a file that takes its context
# from its callers calls a process-wide accessor. Runs once every target exists
# (the end of the root CMakeLists).
function(qv_check_layers)
  get_property(engines GLOBAL PROPERTY QV_ENGINE_TARGETS)
  get_property(windows GLOBAL PROPERTY QV_WINDOW_TARGETS)
  set(forbidden ${QV_WINDOW_QT_LIBRARIES} ${windows})
  _qv_window_headers(window_headers)
  string(JOIN "|" modules ${QV_WINDOW_QT_MODULES})
  string(JOIN "|" accessors ${QV_SESSION_ACCESSORS})
  set(errors)
  set(accessor_errors)
  foreach(e ${engines})
    _qv_reachable(${e} reached)
    foreach(r ${reached})
      if(r IN_LIST forbidden)
        list(APPEND errors "engine library ${e} links ${r} (directly or through another library), which brings Qt Widgets")
      endif()
    endforeach()
    get_target_property(srcs ${e} QV_SOURCES)
    if(NOT srcs)
      continue()
    endif()
    get_target_property(folder ${e} QV_FOLDER)
    foreach(f ${srcs})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
      get_filename_component(here ${f} DIRECTORY)
      file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line ${includes})
        if(NOT line MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
          continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        if(header MATCHES "^(${modules})/" OR header IN_LIST window_headers)
          list(APPEND errors "engine library ${e}: ${rel} includes <${header}> (a window file goes under WINDOWS)")
          continue()
        endif()
        # A project header, found beside the file or from the source root as
        # the compiler finds it: its library must be linked.
        set(owner)
        foreach(base ${here} ${CMAKE_SOURCE_DIR})
          cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${base} NORMALIZE OUTPUT_VARIABLE path)
          if(EXISTS ${path})
            get_property(owner GLOBAL PROPERTY "QV_OWNER ${path}")
            break()
          endif()
        endforeach()
        if(owner AND NOT owner STREQUAL e AND NOT owner IN_LIST reached)
          list(APPEND errors "engine library ${e}: ${rel} includes \"${header}\" of ${owner}, which ${e} does not link")
        endif()
      endforeach()
      _qv_context_from_callers(${folder} ${f} from_callers)
      if(from_callers AND accessors)
        # Comments may name an accessor (to say where a value comes from).
        file(READ ${f} code)
        string(REGEX REPLACE "//[^\n]*" "" code "${code}")
        string(REGEX MATCHALL "${accessors}" calls "${code}")
        if(calls)
          list(TRANSFORM calls REPLACE "[ \t]*[({A-Za-z_]$" "")
          list(REMOVE_DUPLICATES calls)
          list(JOIN calls ", " calls)
          list(APPEND accessor_errors "engine library ${e}: ${rel} calls ${calls} (its callers hand it the values)")
        endif()
      endif()
    endforeach()
  endforeach()
  set(text)
  if(errors)
    list(JOIN errors "\n  " t)
    string(APPEND text "Engine code must not use Qt Widgets nor libraries it does not link:\n  ${t}\n")
  endif()
  if(accessor_errors)
    list(JOIN accessor_errors "\n  " t)
    string(APPEND text "Engine code must not read process-wide state (pass the value in from the caller):\n  ${t}\n")
  endif()
  if(text)
    message(FATAL_ERROR "${text}")
  endif()
endfunction()

# One program made of every engine library whole (every object file, used or
# not) and nothing of the windows: it links only if no engine code calls into a
# window library, which the link-library check alone cannot see (a header-only
# use, a symbol found at link time through a test's own links).
function(qv_link_engines)
  get_property(engines GLOBAL PROPERTY QV_ENGINE_TARGETS)
  set(archives)
  set(statics)
  foreach(e ${engines})
    get_target_property(type ${e} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND archives "$<TARGET_FILE:${e}>")
      list(APPEND statics ${e})
    endif()
  endforeach()
  set(main ${CMAKE_BINARY_DIR}/qv_engines_main.cpp)
  file(WRITE ${main} "// Generated: every engine library linked whole, without Qt Widgets.\nint main() { return 0; }\n")
  add_executable(qv_engines ${main})
  add_dependencies(qv_engines ${statics})
  # The archives whole first; then the libraries as usual, for what they link.
  target_link_libraries(qv_engines PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${statics})
  qv_mark_engine(qv_engines)
endfunction()
