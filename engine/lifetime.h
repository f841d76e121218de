#pragma once
// Timer callbacks and tween completions that may fire after their owner is
// gone check this first: guard(fn) does nothing once the owner is destroyed.
#include <memory>
#include <utility>

namespace vz {

class Lifetime {
public:
    template <class F>
    auto guard(F fn) const {
        std::weak_ptr<const char> alive = token_;
        return [alive, fn = std::move(fn)](auto&&... args) {
            if (alive.lock()) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>(0);
};

}  // namespace vz
