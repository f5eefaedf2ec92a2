# What every test source includes, compiled once per test binary.
set(RAMPAGE_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> <functional> <map> <memory> <optional> <string> <vector>)

# NOTE: test code keeps the preset's optimisation. Compiled at -O0 or -O1
# against libraries at -O2, a timed sequence that throws crashes in the
# sequence tests (GCC 12): the coroutine code in engine headers must be
# compiled alike on both sides.
function(rampage_test_target name)
  target_precompile_headers(${name} PRIVATE ${RAMPAGE_TEST_PCH})
endfunction()
