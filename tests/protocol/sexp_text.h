// The protocol tests write messages as text; this reads one, failing the test when it is not
// an S-expression.
#pragma once

#include <rcsc/protocol/sexp.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

inline rcsc::SExp sx(const std::string& text) {
    std::optional<rcsc::SExp> e = rcsc::parse_sexp(text);
    EXPECT_TRUE(e.has_value()) << text;
    return e ? *e : rcsc::SExp::atom("");
}
