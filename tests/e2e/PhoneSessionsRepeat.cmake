# Records the same phone session (the bot past the house advert) three times at once,
# with busy loops beside them, so that the advert provider's thread runs at whatever
# pace the machine allows; then plays each kept last run back. The three sessions must
# print the same runs, and each replay the run its session ended with:
#   cmake -DSTUNTCAR=<exe> -DDATA=<dir> -P PhoneSessionsRepeat.cmake

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(session "'${STUNTCAR}' --platform android --headless --autoplay --runs 4 --seed 2 --frames 20000")
execute_process(COMMAND /bin/sh -c "
  busy=''
  for i in 1 2; do (while :; do :; done) & busy=\"$busy $!\"; done
  sessions=''
  for i in 1 2 3; do ${session} --data-dir '${DATA}/'$i > '${DATA}/'$i.out 2>/dev/null & sessions=\"$sessions $!\"; done
  status=0
  for pid in $sessions; do wait $pid || status=1; done
  kill $busy
  exit $status"
  RESULT_VARIABLE code TIMEOUT 600)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "a phone session failed (${code})")
endif()

file(READ "${DATA}/1.out" first)
if(NOT first MATCHES "run 4: world [^\n]*\nsummary: 4 runs")
  message(FATAL_ERROR "the bot did not play four runs:\n${first}")
endif()
string(REGEX MATCHALL "run [0-9]+: [^\n]*" first_runs "${first}")
foreach(i 2 3)
  file(READ "${DATA}/${i}.out" other)
  string(REGEX MATCHALL "run [0-9]+: [^\n]*" other_runs "${other}")
  if(NOT other_runs STREQUAL first_runs)
    message(FATAL_ERROR "recording ${i} differs from recording 1:\n--- 1\n${first}\n--- ${i}\n${other}")
  endif()
endforeach()
string(REGEX MATCH "run 4: [^\n]*" last_run "${first}")
foreach(i 1 2 3)
  execute_process(COMMAND "${STUNTCAR}" --headless --replay "${DATA}/${i}/lastrun.replay"
    RESULT_VARIABLE code OUTPUT_VARIABLE replayed ERROR_QUIET TIMEOUT 240)
  string(REGEX MATCH "run [0-9]+: [^\n]*" replayed_run "${replayed}")
  if(NOT code EQUAL 0 OR NOT replayed_run STREQUAL last_run)
    message(FATAL_ERROR "the replay of recording ${i} (exit ${code}) differs:\n${last_run}\n${replayed_run}")
  endif()
endforeach()
