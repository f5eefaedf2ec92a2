# What every test source includes, compiled once per test binary.
set(RAMPAGE_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> <functional> <map> <memory> <optional> <string> <vector>)

# NOTE: test code keeps the preset's optimisation. Compiled at -O0 or -O1
# against libraries at -O2, a timed sequence that throws crashes in the
# sequence tests (GCC 12): the coroutine code in engine headers must be
# compiled alike on both sides.
#
# Test sources are compiled a few at a time as one unit (a unity build), which
# halves what CI spends on them. So that files can be joined, each test file
# keeps its helpers in a namespace named after the file (`namespace
# preference_store_test {`), never in an anonymous one.
function(rampage_test_target name)
  target_precompile_headers(${name} PRIVATE ${RAMPAGE_TEST_PCH})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()
