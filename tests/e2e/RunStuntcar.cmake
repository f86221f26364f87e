# Runs stuntcar once and checks what it did:
#   cmake -DSTUNTCAR=<exe> -DARGS="a;b;c" [-DEXPECT_CODE=N] [-DEXPECT_OUTPUT=<regex>]
#         [-DREJECT_OUTPUT=<regex>] [-DRECORD_DIR=<dir> -DEXPECT_FRAMES=N] -P RunStuntcar.cmake
# EXPECT_OUTPUT must and REJECT_OUTPUT must not match standard output and standard error
# together.
# With RECORD_DIR the folder is emptied first and must then hold exactly frame_00001.png
# .. frame_<N>.png, each a PNG file.

if(NOT DEFINED EXPECT_CODE)
  set(EXPECT_CODE 0)
endif()
if(DEFINED RECORD_DIR)
  file(REMOVE_RECURSE "${RECORD_DIR}")
endif()

execute_process(COMMAND "${STUNTCAR}" ${ARGS}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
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
