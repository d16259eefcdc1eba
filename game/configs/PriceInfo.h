#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Core::Configs {

/// `a + b` held to the range of a 32-bit amount: no sum of rewards wraps around into a debt.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
/// `a - b` held to the range of a 32-bit amount.
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} - b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

/// An amount of both currencies: crystals (`HardCurrency`) and the second currency.
/// Every comparison holds only when it holds for both components; sums and differences saturate at the
/// 32-bit limits instead of wrapping.
struct PriceInfo final {
    int32_t HardCurrency = 0;
    int32_t SoftCurrency = 0;

    constexpr PriceInfo() = default;
    /// Soft first, hard second: `PriceInfo(0, 50)` is 50 crystals.
    constexpr PriceInfo(int32_t soft, int32_t hard) : HardCurrency(hard), SoftCurrency(soft) {}

    friend constexpr PriceInfo operator+(PriceInfo a, PriceInfo b) {
        return PriceInfo(SaturatingAdd(a.SoftCurrency, b.SoftCurrency),
                         SaturatingAdd(a.HardCurrency, b.HardCurrency));
    }
    friend constexpr PriceInfo operator-(PriceInfo a, PriceInfo b) {
        return PriceInfo(SaturatingSub(a.SoftCurrency, b.SoftCurrency),
                         SaturatingSub(a.HardCurrency, b.HardCurrency));
    }
    friend constexpr bool operator==(PriceInfo a, PriceInfo b) {
        return a.HardCurrency == b.HardCurrency && a.SoftCurrency == b.SoftCurrency;
    }
    friend constexpr bool operator>(PriceInfo a, PriceInfo b) {
        return a.HardCurrency > b.HardCurrency && a.SoftCurrency > b.SoftCurrency;
    }
    friend constexpr bool operator<(PriceInfo a, PriceInfo b) {
        return a.HardCurrency < b.HardCurrency && a.SoftCurrency < b.SoftCurrency;
    }
    friend constexpr bool operator>=(PriceInfo a, PriceInfo b) {
        return a.HardCurrency >= b.HardCurrency && a.SoftCurrency >= b.SoftCurrency;
    }
    friend constexpr bool operator<=(PriceInfo a, PriceInfo b) {
        return a.HardCurrency <= b.HardCurrency && a.SoftCurrency <= b.SoftCurrency;
    }
};

} // namespace Core::Configs
