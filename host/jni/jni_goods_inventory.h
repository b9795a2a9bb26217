#pragma once
// The goods inventory over JNI: each call is a static method of the Java class
// com.quorvand.zandrel.Goods, on the thread that owns the Java environment. Its failures arrive as
// Java exceptions and come back as statuses: ItemNotFoundException, InsufficientFundsException and
// OutOfRangeException by name, anything else (a failed write) as Failed, with one line. Method ids
// are looked up once; a missing method makes its calls fail. The Java part's catalogue is compiled
// into it, written at build time from the game's table of goods (model/zd_goods.h).

#include <jni.h>

#include <string>

#include "app/services/goods_inventory.h"
#include "host/jni/jni_support.h"

namespace host {

inline constexpr const char* kGoodsJavaClass = "com/quorvand/zandrel/Goods";

class JniGoodsInventory final : public GoodsInventory {
public:
    // Must be made on the thread the game calls from. `vm` lives for the whole process.
    explicit JniGoodsInventory(JavaVM* vm);

    GoodsResult<int> getCurrencyBalance(const std::string& currencyId) override;
    GoodsStatus addCurrencyAmount(const std::string& currencyId, int amount) override;
    GoodsStatus removeCurrencyAmount(const std::string& currencyId, int amount) override;

    GoodsResult<int> getGoodBalance(const std::string& goodId) override;
    GoodsStatus addGoodAmount(const std::string& goodId, int amount) override;
    GoodsStatus removeGoodAmount(const std::string& goodId, int amount) override;

    GoodsStatus buyVirtualGood(const std::string& goodId) override;
    GoodsResult<int> getGoodPriceForCurrency(const std::string& goodId, const std::string& currencyId) override;
    GoodsResult<std::string> getGoodName(const std::string& goodId) override;
    GoodsResult<std::string> getGoodDescription(const std::string& goodId) override;

private:
    struct Method {
        const char* name = "";
        jmethodID id = nullptr;
    };
    struct Methods {
        Method getCurrencyBalance, addCurrencyAmount, removeCurrencyAmount, getGoodBalance,
            addGoodAmount, removeGoodAmount, buyVirtualGood, getGoodPriceForCurrency, getGoodName,
            getGoodDescription;
    };

    JNIEnv* callableEnv(const Method& method) const;
    // The status of the call just made on `env`, its exception cleared.
    GoodsStatus statusAfter(JNIEnv* env, const Method& method) const;
    GoodsResult<int> intCall(const Method& method, const std::string& id);
    GoodsStatus amountCall(const Method& method, const std::string& id, int amount);
    GoodsResult<std::string> textCall(const Method& method, const std::string& id);

    JavaVM* vm_;  // the process's VM, never destroyed
    GlobalClass class_;
    GlobalClass itemNotFound_, insufficientFunds_, outOfRange_;
    Methods methods_;
};

}  // namespace host
