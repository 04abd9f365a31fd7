# qv_add_gtest(<test program>)
#
# Registers a GoogleTest program with CTest, shuffled (each run prints its seed,
# see platform/testsupport/TestMain.cpp) and split into shards that CTest runs
# side by side: shard i of n is the CTest test "<program>-<i>", which runs
# every n-th test of the program (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX). The
# program uses the shared test precompiled header.
#
# QV_TEST_SECONDS holds each program's measured time when run alone (one
# process, SQLite and PostgreSQL, RelWithDebInfo): a program gets one shard per
# QV_TEST_SHARD_SECONDS of it (an odd number of them, see below), and each shard's share is its CTest COST, so
# that a clean run starts the longest shards first. A program not listed runs
# as one test; measure it again when a program grows (run it alone under
# scripts/with-postgres.sh).
set(QV_TEST_SHARD_SECONDS 12 CACHE STRING "Measured seconds of a program per test shard")
set(QV_TEST_SECONDS
    qv_app_tests=118
    qv_shell_tests=107
    qv_payslips_tests=101
    qv_payroll_tests=58
    qv_declarations_tests=40
    qv_app_programa_tests=32
    qv_tables_tests=29
    qv_employees_tests=18
    qv_dbupdate_tests=90
    qv_listings_tests=25
    qv_costs_tests=20
    qv_core_tests=17
    qv_documents_tests=14
    qv_db_tests=13
    qv_grid_tests=9
    qv_models_tests=7)
# QV_TEST_TIMEOUTS: the seconds after which a shard of a program is stopped
# (900 unless listed). The programs whose tests scan drive SANE's test
# backend, whose reader thread is cancelled asynchronously by its sane_cancel:
# now and then one is cancelled while it holds the allocator's lock on its way
# out, and the next reader's exit waits for that lock for ever. A shard that
# takes seconds (at most some 30 in CI) is stopped at 75 instead of holding
# the run for a quarter of an hour, and `make test` runs a stopped test once more
# (ctest --repeat after-timeout:2: only a test stopped for its time, never a
# failed one).
set(QV_TEST_TIMEOUTS qv_documents_tests=75 qv_app_programa_tests=75)

# The number a list of "program=number" gives a program, or `omissao`.
function(qv_valor_do_programa lista target omissao saida)
  set(valor ${omissao})
  foreach(entry ${${lista}})
    if(entry MATCHES "^${target}=([0-9]+)$")
      set(valor ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${saida} ${valor} PARENT_SCOPE)
endfunction()

function(qv_add_gtest target)
  qv_use_pch(${target} tests)
  qv_valor_do_programa(QV_TEST_SECONDS ${target} 1 seconds)
  qv_valor_do_programa(QV_TEST_TIMEOUTS ${target} 900 timeout)
  math(EXPR shards "(${seconds} + ${QV_TEST_SHARD_SECONDS} - 1) / ${QV_TEST_SHARD_SECONDS}")
  # An odd number of shards: a test run on both engines is a pair of cases,
  # SQLite then PostgreSQL, side by side in the program's order, and GoogleTest
  # deals the cases out in turn, so that with an even number every PostgreSQL
  # case would fall in the odd shards (measured: twice as long as the even ones).
  math(EXPR odd "${shards} % 2")
  if(shards GREATER 1 AND odd EQUAL 0)
    math(EXPR shards "${shards} + 1")
  endif()
  math(EXPR cost "(${seconds} + ${shards} - 1) / ${shards}")
  set(env "QT_QPA_PLATFORM=offscreen;QV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  set(command ${target} --gtest_brief=1 --gtest_shuffle)
  if(shards LESS_EQUAL 1)
    add_test(NAME ${target} COMMAND ${command})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout} COST ${cost})
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${target}-${i} COMMAND ${command})
    set_tests_properties(${target}-${i} PROPERTIES ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}"
                                                   TIMEOUT ${timeout} COST ${cost})
  endforeach()
  # The shards share the program's PostgreSQL cases.
  add_test(NAME ${target}-shards COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DSHARDS=${shards} -P
                                         ${CMAKE_SOURCE_DIR}/cmake/tests/ShardBalance.cmake)
  set_tests_properties(${target}-shards PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120)
endfunction()
