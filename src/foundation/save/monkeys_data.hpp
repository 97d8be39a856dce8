#pragma once
#include <memory>

#include "foundation/save/save_unlocked_monkeys.hpp"

namespace SaveFormat {
template <class T>
struct Layout;
}  // namespace SaveFormat

// The galaxy's discovered monkeys.
class MonkeysData {
public:
    Save::UnlockedMonkeys& UnlockedMonkeys() {
        if (!unlockedMonkeys_) unlockedMonkeys_ = std::make_shared<Save::UnlockedMonkeys>();
        return *unlockedMonkeys_;
    }
    void SetUnlockedMonkeys(std::shared_ptr<Save::UnlockedMonkeys> v) {
        unlockedMonkeys_ = std::move(v);
    }

    int TotalMonkeysDiscovered = 0;
    int MaxMonkeyOrder = 0;  // the highest order reached

private:
    template <class>
    friend struct SaveFormat::Layout;  // writes a part not created yet as its default

    std::shared_ptr<Save::UnlockedMonkeys> unlockedMonkeys_;
};
