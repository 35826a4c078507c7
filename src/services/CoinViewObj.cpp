/*
 * Stores the balance and, if coinText is set, shows it in decimal.
 */
#include "services/CoinViewObj.h"

#include <string>

void CoinViewObj::SettingCoinNum(int coin) {
    curCoin = coin;
    if (eng::Text* t = coinText.get()) {
        t->text = std::to_string(coin);
    }
}
