# Runs stuntcar once and checks what it did:
#   cmake -DSTUNTCAR=<exe> -DARGS="a;b;c" [-DEXPECT_CODE=N] [-DEXPECT_OUTPUT=<regex>]
#         [-DREJECT_OUTPUT=<regex>] [-DEXPECT_ONCE=<text>] [-DRECORD_DIR=<dir> -DEXPECT_FRAMES=N]
#         [-DPIPES=<paths>] [-DFRESH_DIRS=<paths>] -P RunStuntcar.cmake
# EXPECT_OUTPUT is matched against standard output and standard error together; the exit
# code is always checked too (0 unless EXPECT_CODE says otherwise). REJECT_OUTPUT must
# not match them. EXPECT_ONCE is a plain text the output must hold exactly once.
# PIPES are made afresh as named pipes (with their folders) before the run. FRESH_DIRS are
# removed before it, so a data folder holds nothing an earlier run of the suite left.
# With RECORD_DIR the folder is emptied first and must then hold exactly frame_00001.png
# .. frame_<N>.png, each a PNG file.

if(NOT DEFINED EXPECT_CODE)
  set(EXPECT_CODE 0)
endif()
if(DEFINED RECORD_DIR)
  file(REMOVE_RECURSE "${RECORD_DIR}")
endif()
foreach(folder IN LISTS FRESH_DIRS)
  file(REMOVE_RECURSE "${folder}")
endforeach()
foreach(pipe IN LISTS PIPES)
  get_filename_component(pipe_folder "${pipe}" DIRECTORY)
  file(REMOVE_RECURSE "${pipe_folder}")
endforeach()
foreach(pipe IN LISTS PIPES)
  get_filename_component(pipe_folder "${pipe}" DIRECTORY)
  file(MAKE_DIRECTORY "${pipe_folder}")
  execute_process(COMMAND mkfifo "${pipe}" RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make the named pipe ${pipe}")
  endif()
endforeach()

# Each element of ARGS becomes one argument, an empty element too ("--data-dir;" ends in
# an empty value): the command is spelled out with bracket arguments, which keep it.
set(command "[==[${STUNTCAR}]==]")
foreach(arg IN LISTS ARGS)
  string(APPEND command " [==[${arg}]==]")
endforeach()
cmake_language(EVAL CODE "execute_process(COMMAND ${command}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)")
set(all "${out}${err}")

if(NOT "${code}" STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "stuntcar ${ARGS} exited with ${code}, expected ${EXPECT_CODE}\n${all}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "stuntcar ${ARGS}: output does not match '${EXPECT_OUTPUT}'\n${all}")
endif()

if(DEFINED REJECT_OUTPUT AND all MATCHES "${REJECT_OUTPUT}")
  message(FATAL_ERROR "stuntcar ${ARGS}: output matches '${REJECT_OUTPUT}'\n${all}")
endif()

if(DEFINED EXPECT_ONCE)
  string(REPLACE "${EXPECT_ONCE}" "" without "${all}")
  string(LENGTH "${all}" all_length)
  string(LENGTH "${without}" without_length)
  string(LENGTH "${EXPECT_ONCE}" once_length)
  math(EXPR times "(${all_length} - ${without_length}) / ${once_length}")
  if(NOT times EQUAL 1)
    message(FATAL_ERROR "stuntcar ${ARGS}: '${EXPECT_ONCE}' appears ${times} times, expected once\n${all}")
  endif()
endif()

if(DEFINED RECORD_DIR)
  file(GLOB frames RELATIVE "${RECORD_DIR}" "${RECORD_DIR}/*")
  list(LENGTH frames count)
  if(NOT count EQUAL EXPECT_FRAMES)
    message(FATAL_ERROR "${RECORD_DIR} holds ${count} files, expected ${EXPECT_FRAMES}: ${frames}")
  endif()
  foreach(i RANGE 1 ${EXPECT_FRAMES})
    string(LENGTH "${i}" digits)
    math(EXPR zeros "5 - ${digits}")
    string(REPEAT "0" ${zeros} pad)
    set(frame "${RECORD_DIR}/frame_${pad}${i}.png")
    if(NOT EXISTS "${frame}")
      message(FATAL_ERROR "missing ${frame}")
    endif()
    file(READ "${frame}" signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${frame} is not a PNG file (starts ${signature})")
    endif()
  endforeach()
endif()
