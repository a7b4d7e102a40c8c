// Each test file registers its QtTest classes; test_main runs them all, or
// the one named on its command line.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nurariko::testing {

struct RegisteredTest {
  std::string name;
  std::function<std::unique_ptr<QObject>()> make;
};

inline std::vector<RegisteredTest>& RegisteredTests() {
  static std::vector<RegisteredTest> tests;
  return tests;
}

template <typename Test>
bool RegisterTest(const char* name) {
  RegisteredTests().push_back({name, [] { return std::make_unique<Test>(); }});
  return true;
}

}  // namespace nurariko::testing

// tests/settings/CMakeLists.txt reads these lines to give each class its own
// test entry: keep one registration per line, the class name alone inside.
#define NURARIKO_SETTINGS_TEST(Class) \
  [[maybe_unused]] static const bool registered##Class = nurariko::testing::RegisterTest<Class>(#Class)
