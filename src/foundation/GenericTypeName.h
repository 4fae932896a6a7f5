#pragma once
// Type names for the generic singleton bases, one per concrete class.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace ORVANE::Utilities {

// "ORVANE.Utilities.SingletoneBehaviour<ORVANE::Ads::AdManager>". The argument is spelled from
// the compiler's own name for it, because the concrete type's description is not defined yet
// when its base's is: the base comes first.
template <class T>
std::string GenericTypeName(const char* genericName) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
    const std::string argument = status == 0 && readable ? readable.get() : typeid(T).name();
    return std::string(genericName) + "<" + argument + ">";
}

}  // namespace ORVANE::Utilities
