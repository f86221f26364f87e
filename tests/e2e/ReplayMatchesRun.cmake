# Plays "GameScene" with the bot headless for RUNS runs (at most FRAMES frames), then
# plays the kept log back, and checks that the bot got through whole runs (title, terms,
# menu, countdown, run, end screen, reload, with its keys) and that the replay reports
# exactly the same runs, frames, state and game time. The session stops as its last run
# ends, which is where the kept log ends:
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

execute_process(COMMAND "${STUNTCAR}" --headless --replay "${DATA}/lastrun.replay" --data-dir "${DATA}"
  RESULT_VARIABLE code OUTPUT_VARIABLE replayed ERROR_VARIABLE replayed_err TIMEOUT 240)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${code}\n${replayed}${replayed_err}")
endif()
if(DEFINED XVFB_RUN)
  # Only the headless replay prints its frame count, state and game time.
  string(REGEX MATCHALL "(run [0-9]+|summary): [^\n]*" played "${played}")
  string(REGEX MATCHALL "(run [0-9]+|summary): [^\n]*" replayed "${replayed}")
endif()
if(NOT played STREQUAL replayed)
  message(FATAL_ERROR "the replay differs from the session it recorded:\n--- played\n${played}\n--- replayed\n${replayed}")
endif()
