# Plays RUNS bot runs of "GameScene" headless, each from the title to the next title,
# and checks what the runs scored: every run ends in a death with a score above 0;
# across them air time, a roll or loop, a drift and a smashed prop are each scored at
# least once; the best score saved equals the highest run; and the crash-report log
# holds nothing but the end screen's advert-count lines (and a repaired car's front
# trigger naming the old car's parts); and drifts make at most 40 % of the session's
# points (a slide scores only when the car really slides):
#   cmake -DSTUNTCAR=<exe> -DDATA=<dir> -DRUNS=N -DSEED=N -P BotSessionScores.cmake

file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${STUNTCAR}" --headless --autoplay --seed ${SEED} --runs ${RUNS} --data-dir "${DATA}"
  RESULT_VARIABLE code OUTPUT_VARIABLE played ERROR_VARIABLE played_err TIMEOUT 900)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the bot's session exited with ${code}\n${played}${played_err}")
endif()

string(REGEX MATCHALL "run [0-9]+: [^\n]*" runs "${played}")
list(LENGTH runs count)
if(NOT count EQUAL RUNS)
  message(FATAL_ERROR "${count} run lines instead of ${RUNS}:\n${played}${played_err}")
endif()

set(best 0)
set(total 0)
set(drifted 0)
foreach(category air roll_or_loop drift props)
  set(scored_${category} FALSE)
endforeach()
foreach(run IN LISTS runs)
  if(NOT run MATCHES "score ([0-9]+) \\(air ([0-9]+), two wheels [0-9]+, roll ([0-9]+), loop ([0-9]+), .*drift ([0-9]+), parts [0-9]+, props ([0-9]+),")
    message(FATAL_ERROR "a run line the test cannot read: ${run}")
  endif()
  set(score ${CMAKE_MATCH_1})
  math(EXPR total "${total} + ${score}")
  math(EXPR drifted "${drifted} + ${CMAKE_MATCH_5}")
  if(CMAKE_MATCH_2 GREATER 0)
    set(scored_air TRUE)
  endif()
  if(CMAKE_MATCH_3 GREATER 0 OR CMAKE_MATCH_4 GREATER 0)
    set(scored_roll_or_loop TRUE)
  endif()
  if(CMAKE_MATCH_5 GREATER 0)
    set(scored_drift TRUE)
  endif()
  if(CMAKE_MATCH_6 GREATER 0)
    set(scored_props TRUE)
  endif()
  if(NOT score GREATER 0)
    message(FATAL_ERROR "a run without points: ${run}")
  endif()
  if(NOT run MATCHES "died on frame [0-9]+ \\(")
    message(FATAL_ERROR "a run that did not end in a death: ${run}")
  endif()
  if(run MATCHES "\\((random|no reason given)\\)$")
    message(FATAL_ERROR "a death without its cause: ${run}")
  endif()
  if(score GREATER best)
    set(best ${score})
  endif()
endforeach()
foreach(category air roll_or_loop drift props)
  if(NOT scored_${category})
    message(FATAL_ERROR "no run scored ${category}:\n${played}")
  endif()
endforeach()

math(EXPR drift_percent "100 * ${drifted} / ${total}")
message(STATUS "drifts: ${drifted} of ${total} points (${drift_percent} %)")
math(EXPR limit "${total} * 40 / 100")
if(drifted GREATER limit)
  message(FATAL_ERROR "drifts scored ${drifted} of ${total} points, over 40 %:\n${played}")
endif()

file(READ "${DATA}/savegame.json" save)
string(JSON high GET "${save}" HighScore)
if(NOT high EQUAL best)
  message(FATAL_ERROR "savegame.json holds HighScore ${high}; the best run scored ${best}")
endif()

if(EXISTS "${DATA}/crash-report.jsonl")
  file(STRINGS "${DATA}/crash-report.jsonl" reports)
  foreach(report IN LISTS reports)
    # Besides the advert count: a repair kit's fresh car, whose front trigger looks for its
    # controller among everything tagged as the player's and names each broken-off part of
    # the old car lying about before it.
    if(NOT report MATCHES "^\\{\"kind\":\"log\",\"text\":\"(showAds: (True|False) count: [0-9]+|FrontCollider cannot find VehicleController)\"")
      message(FATAL_ERROR "an unexpected crash-report line: ${report}")
    endif()
  endforeach()
endif()
