# Plays "GameScene" with the bot headless, then plays the kept log back, and checks that
# the bot got into a run (title, terms, menu and countdown passed with its keys) and that
# the replay reports exactly the same runs, frames, state and game time:
#   cmake -DSTUNTCAR=<exe> -DDATA=<dir> -DFRAMES=N -P ReplayMatchesRun.cmake

file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${STUNTCAR}" --headless --autoplay --seed 4 --frames ${FRAMES} --data-dir "${DATA}"
  RESULT_VARIABLE code OUTPUT_VARIABLE played ERROR_VARIABLE played_err TIMEOUT 240)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the bot's session exited with ${code}\n${played}${played_err}")
endif()
if(NOT played MATCHES "run 1: world [^\n]*, score [0-9]+ \\(air")
  message(FATAL_ERROR "the bot did not get into a run:\n${played}${played_err}")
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
