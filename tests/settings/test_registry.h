// Each test file registers its QtTest classes; test_main runs them all.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace nurariko::testing {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<TestFactory>& TestFactories() {
  static std::vector<TestFactory> factories;
  return factories;
}

template <typename Test>
bool RegisterTest() {
  TestFactories().push_back([] { return std::make_unique<Test>(); });
  return true;
}

}  // namespace nurariko::testing

#define NURARIKO_SETTINGS_TEST(Class) \
  [[maybe_unused]] static const bool registered##Class = nurariko::testing::RegisterTest<Class>()
