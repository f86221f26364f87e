# The options never change the game a headless run plays, and a replay repeats its
# session whatever the options are when it plays back:
#   1. a bot session with rebound keys (steering on Q/E, the pedals on Space and B),
#      a stick dead zone and a frame-rate cap of 30;
#   2. the same session with no frame-rate cap: the same runs, frames and game time;
#   3. the preferences of the first session's folder replaced by other bindings, then its
#      kept log played back: the same runs again, since the log carries its preferences.
#   cmake -DSTUNTCAR=<exe> -DDATA=<dir> -DRUNS=N -DFRAMES=N -P OptionsReplay.cmake

set(controls [=[
  "Controls": {
    "SteerLeft": {"keys": ["Q", "None"], "pad": "DPadLeft"},
    "SteerRight": {"keys": ["E", "None"], "pad": "DPadRight"},
    "Accelerate": {"keys": ["Space", "None"], "pad": "RightTrigger"},
    "Brake": {"keys": ["B", "None"], "pad": "LeftTrigger"},
    "Restart": {"keys": ["LeftArrow", "None"], "pad": "None"}
  }]=])

function(play folder cap out)
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  file(WRITE "${folder}/preferences.json"
    "{\"options\": {\"FrameCap\": ${cap}, \"StickDeadZone\": 35, \"ResolutionScale\": 50, ${controls}}}\n")
  execute_process(COMMAND "${STUNTCAR}" --headless --autoplay --seed 6 --runs ${RUNS} --frames ${FRAMES}
    --data-dir "${folder}"
    RESULT_VARIABLE code OUTPUT_VARIABLE played ERROR_VARIABLE played_err TIMEOUT 240)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the bot's session in ${folder} exited with ${code}\n${played}${played_err}")
  endif()
  if(NOT played MATCHES "run ${RUNS}: world [^\n]*, score [0-9]+ \\(air[^\n]*\nsummary: ${RUNS} runs")
    message(FATAL_ERROR "the bot did not play ${RUNS} whole runs with rebound keys:\n${played}${played_err}")
  endif()
  set(${out} "${played}" PARENT_SCOPE)
endfunction()

play("${DATA}/capped" 30 capped)
play("${DATA}/uncapped" 0 uncapped)
if(NOT capped STREQUAL uncapped)
  message(FATAL_ERROR "the frame-rate cap changed a headless run:\n--- cap 30\n${capped}\n--- no cap\n${uncapped}")
endif()

# Default keys in the folder now: the arrows would drive, Q and E would not.
file(WRITE "${DATA}/capped/preferences.json" "{\"options\": {\"FrameCap\": 120}}\n")
execute_process(COMMAND "${STUNTCAR}" --headless --replay "${DATA}/capped/lastrun.replay" --data-dir "${DATA}/capped"
  RESULT_VARIABLE code OUTPUT_VARIABLE replayed ERROR_VARIABLE replayed_err TIMEOUT 240)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${code}\n${replayed}${replayed_err}")
endif()
if(NOT capped STREQUAL replayed)
  message(FATAL_ERROR "the replay differs from its session:\n--- played\n${capped}\n--- replayed\n${replayed}")
endif()
