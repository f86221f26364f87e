# Plays "GameScene" with the bot headless for RUNS runs (at most FRAMES frames), then
# plays the kept logs back, and checks that the bot got through whole runs (title, terms,
# menu, countdown, run, end screen, reload, with its keys), that the last run's replay
# reports exactly the same run, frame count, state and game time, and that the best
# run's replay reports that run as it was played. A kept log holds its run alone, from
# the scene load it began with; the session stops as its last run ends, which is where
# the last run's log ends:
#   cmake -DSTUNTCAR=<exe> -DDATA=<dir> -DRUNS=N -DFRAMES=N -P ReplayMatchesRun.cmake
# With -DXVFB_RUN=<xvfb-run> the session is played in a window on a virtual display
# instead, on the system clock as a player's is, and its run lines (world, score by
# category, time, death frame and cause) must come back the same from the headless replay.

file(REMOVE_RECURSE "${DATA}")
if(DEFINED XVFB_RUN)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=SDL_VIDEODRIVER
    "${XVFB_RUN}" -a -s "-screen 0 1280x720x24"
    "${STUNTCAR}" --autoplay --seed 4 --runs ${RUNS} --frames ${FRAMES} --data-dir "${DATA}"
    RESULT_VARIABLE code OUTPUT_VARIABLE played ERROR_VARIABLE played_err TIMEOUT 240)
else()
  execute_process(COMMAND "${STUNTCAR}" --headless --autoplay --seed 4 --runs ${RUNS} --frames ${FRAMES}
    --data-dir "${DATA}"
    RESULT_VARIABLE code OUTPUT_VARIABLE played ERROR_VARIABLE played_err TIMEOUT 240)
endif()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the bot's session exited with ${code}\n${played}${played_err}")
endif()
if(NOT played MATCHES "run ${RUNS}: world [^\n]*, score [0-9]+ \\(air[^\n]*\nsummary: ${RUNS} runs")
  message(FATAL_ERROR "the bot did not play ${RUNS} whole runs:\n${played}${played_err}")
endif()
if(NOT EXISTS "${DATA}/lastrun.replay" OR NOT EXISTS "${DATA}/bestrun.replay")
  message(FATAL_ERROR "no replay kept in ${DATA}")
endif()

foreach(kept lastrun bestrun)
  execute_process(COMMAND "${STUNTCAR}" --headless --replay "${DATA}/${kept}.replay" --data-dir "${DATA}"
    RESULT_VARIABLE code OUTPUT_VARIABLE replayed ERROR_VARIABLE replayed_err TIMEOUT 240)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the replay of ${kept} exited with ${code}\n${replayed}${replayed_err}")
  endif()
  string(REGEX MATCHALL "run [0-9]+: [^\n]*" replayed_runs "${replayed}")
  list(LENGTH replayed_runs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the replay of ${kept} reports ${count} runs, not its one:\n${replayed}")
  endif()
  string(FIND "${played}" "${replayed_runs}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the replay of ${kept} differs from the run it recorded:\n--- played\n${played}\n--- replayed\n${replayed}")
  endif()
endforeach()
# The last run's replay ends where the session did (only a headless session prints it).
string(REGEX MATCH "run ${RUNS}: [^\n]*" last_run "${played}")
execute_process(COMMAND "${STUNTCAR}" --headless --replay "${DATA}/lastrun.replay"
  OUTPUT_VARIABLE replayed ERROR_QUIET TIMEOUT 240)
string(REGEX MATCH "run [0-9]+: [^\n]*" replayed_last "${replayed}")
if(NOT replayed_last STREQUAL last_run)
  message(FATAL_ERROR "the last run's replay is not run ${RUNS}:\n${last_run}\n${replayed_last}")
endif()
if(NOT DEFINED XVFB_RUN)
  string(REGEX MATCH "frames: [^\n]*\nstate: [^\n]*\ngame time: [^\n]*" played_end "${played}")
  string(REGEX MATCH "frames: [^\n]*\nstate: [^\n]*\ngame time: [^\n]*" replayed_end "${replayed}")
  if(NOT played_end STREQUAL replayed_end)
    message(FATAL_ERROR "the last run's replay ends elsewhere:\n--- played\n${played_end}\n--- replayed\n${replayed_end}")
  endif()
endif()
