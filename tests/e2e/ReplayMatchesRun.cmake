# Plays "GameScene" with the bot headless for RUNS runs (at most FRAMES frames), then
# plays the kept log back, and checks that the bot got through whole runs (title, terms,
# menu, countdown, run, end screen, reload, with its keys) and that the replay reports
# exactly the same runs, frames, state and game time. The session stops as its last run
# ends, which is where the kept log ends:
#   cmake -DSTUNTCAR=<exe> -DDATA=<dir> -DRUNS=N -DFRAMES=N -P ReplayMatchesRun.cmake

file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${STUNTCAR}" --headless --autoplay --seed 4 --runs ${RUNS} --frames ${FRAMES}
  --data-dir "${DATA}"
  RESULT_VARIABLE code OUTPUT_VARIABLE played ERROR_VARIABLE played_err TIMEOUT 240)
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
if(NOT played STREQUAL replayed)
  message(FATAL_ERROR "the replay differs from the session it recorded:\n--- played\n${played}\n--- replayed\n${replayed}")
endif()
