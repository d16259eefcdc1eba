#pragma once

#include <cstdint>

namespace Core::Game {

/// An amount of both currencies: crystals (`HardCurrency`) and the second currency.
/// Every comparison holds only when it holds for both components.
struct PriceInfo final {
    int32_t HardCurrency = 0;
    int32_t SoftCurrency = 0;

    constexpr PriceInfo() = default;
    /// Soft first, hard second: `PriceInfo(0, 50)` is 50 crystals.
    constexpr PriceInfo(int32_t soft, int32_t hard) : HardCurrency(hard), SoftCurrency(soft) {}

    friend constexpr PriceInfo operator+(PriceInfo a, PriceInfo b) {
        return PriceInfo(a.SoftCurrency + b.SoftCurrency, a.HardCurrency + b.HardCurrency);
    }
    friend constexpr PriceInfo operator-(PriceInfo a, PriceInfo b) {
        return PriceInfo(a.SoftCurrency - b.SoftCurrency, a.HardCurrency - b.HardCurrency);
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

} // namespace Core::Game
