#pragma once
// Which error stop a step takes: its whole reason, as the sysop reads it
// after "zedar: ".
#include <gtest/gtest.h>

#include <string>

#include "base/error_stop.hpp"

namespace zedar::testing {

// The reason of the error stop the step takes; a step that takes none fails
// the test.
template <class Step>
std::string stop_reason(Step&& step) {
    try {
        step();
    } catch (const ErrorStop& stop) {
        return stop.reason();
    }
    ADD_FAILURE() << "the step took no error stop";
    return "(no error stop)";
}

}  // namespace zedar::testing

// The statement takes the error stop with exactly this reason.
#define EXPECT_STOP(statement, reason) EXPECT_EQ(::zedar::testing::stop_reason([&] { statement; }), reason)
