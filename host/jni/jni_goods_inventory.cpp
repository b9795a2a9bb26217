/*
 * Turns goods requests into static Java calls and the exceptions they throw into statuses. The
 * constructor looks up the classes and method ids once; each public method then picks its id and
 * passes it to a helper that fits the call's shape, or goes through the same steps itself. Those
 * steps are to get the thread's environment, convert the texts, make the call and ask statusAfter
 * for the outcome before using the result. Without an id, an environment or a Java string the
 * answer is Failed and the Java method is not called.
 */
#include "host/jni/jni_goods_inventory.h"

#include "engine/core/log.h"

namespace host {

JniGoodsInventory::JniGoodsInventory(JavaVM* vm) : vm_(vm) {
    JNIEnv* env = environmentFor(vm);
    if (!env) {
        engine::logLine("JNI: the goods inventory was made on a thread without a Java environment");
        // The method ids all stay null, so callableEnv turns away every later call and it reports
        // Failed.
        return;
    }
    // Must be set before the lookups below, because find reads class_.
    class_ = GlobalClass(vm, env, kGoodsJavaClass);
    // Global references, because statusAfter tests against these classes in later calls, when
    // local references made here would no longer be valid.
    itemNotFound_ = GlobalClass(vm, env, "com/quorvand/zandrel/ItemNotFoundException");
    insufficientFunds_ = GlobalClass(vm, env, "com/quorvand/zandrel/InsufficientFundsException");
    outOfRange_ = GlobalClass(vm, env, "com/quorvand/zandrel/OutOfRangeException");
    const auto find = [&](const char* name, const char* signature) {
        return Method{name, staticMethod(env, class_.get(), kGoodsJavaClass, name, signature)};
    };
    // The parentheses hold the parameter types and the return type follows: this one takes a
    // String and gives an int, the next takes a String and an int and gives nothing. Name and
    // signature must both match the Java method, or the lookup finds no id.
    constexpr const char* kIdToInt = "(Ljava/lang/String;)I";
    constexpr const char* kIdAndAmount = "(Ljava/lang/String;I)V";
    constexpr const char* kIdToText = "(Ljava/lang/String;)Ljava/lang/String;";
    methods_.getCurrencyBalance = find("getCurrencyBalance", kIdToInt);
    methods_.addCurrencyAmount = find("addCurrencyAmount", kIdAndAmount);
    methods_.removeCurrencyAmount = find("removeCurrencyAmount", kIdAndAmount);
    methods_.getGoodBalance = find("getGoodBalance", kIdToInt);
    methods_.addGoodAmount = find("addGoodAmount", kIdAndAmount);
    methods_.removeGoodAmount = find("removeGoodAmount", kIdAndAmount);
    methods_.buyVirtualGood = find("buyVirtualGood", "(Ljava/lang/String;)V");
    methods_.getGoodPriceForCurrency = find("getGoodPriceForCurrency", "(Ljava/lang/String;Ljava/lang/String;)I");
    methods_.getGoodName = find("getGoodName", kIdToText);
    methods_.getGoodDescription = find("getGoodDescription", kIdToText);
}

JNIEnv* JniGoodsInventory::callableEnv(const Method& method) const {
    // Quiet here, since the failed lookup was already logged at construction.
    if (!method.id) return nullptr;
    JNIEnv* env = environmentFor(vm_);
    if (!env) engine::log("GOODS: %s called from a thread without a Java environment", method.name);
    return env;
}

// Has to run straight after the Java call, as most JNI functions may not be called while an
// exception is pending. takeException clears it first, which makes the IsInstanceOf tests below
// legal. The first matching class decides the status.
GoodsStatus JniGoodsInventory::statusAfter(JNIEnv* env, const Method& method) const {
    const LocalRef<jthrowable> thrown = takeException(env);
    if (!thrown) return GoodsStatus::Ok;
    // An exception class that was not found matches nothing, so its exceptions end up as Failed.
    const auto is = [&](const GlobalClass& cls) { return cls && env->IsInstanceOf(thrown.get(), cls.get()); };
    if (is(itemNotFound_)) return GoodsStatus::ItemNotFound;
    if (is(insufficientFunds_)) return GoodsStatus::InsufficientFunds;
    if (is(outOfRange_)) return GoodsStatus::OutOfRange;
    engine::log("GOODS: %s failed in the Java part", method.name);
    return GoodsStatus::Failed;
}

GoodsResult<int> JniGoodsInventory::intCall(const Method& method, const std::string& id) {
    JNIEnv* env = callableEnv(method);
    if (!env) return {GoodsStatus::Failed, 0};
    const LocalRef<jstring> jid = javaString(env, id);
    if (!jid) return {GoodsStatus::Failed, 0};
    const jint value = env->CallStaticIntMethod(class_.get(), method.id, jid.get());
    const GoodsStatus status = statusAfter(env, method);
    // After an exception the returned number means nothing, so the caller gets 0 beside the
    // status.
    return {status, status == GoodsStatus::Ok ? static_cast<int>(value) : 0};
}

// The amount is passed on as it is; a refusal by the Java part comes back as an exception and so
// as a status.
GoodsStatus JniGoodsInventory::amountCall(const Method& method, const std::string& id, int amount) {
    JNIEnv* env = callableEnv(method);
    if (!env) return GoodsStatus::Failed;
    const LocalRef<jstring> jid = javaString(env, id);
    if (!jid) return GoodsStatus::Failed;
    env->CallStaticVoidMethod(class_.get(), method.id, jid.get(), static_cast<jint>(amount));
    return statusAfter(env, method);
}

GoodsResult<std::string> JniGoodsInventory::textCall(const Method& method, const std::string& id) {
    JNIEnv* env = callableEnv(method);
    if (!env) return {GoodsStatus::Failed, {}};
    const LocalRef<jstring> jid = javaString(env, id);
    if (!jid) return {GoodsStatus::Failed, {}};
    // Wrapped at once, so the local reference is released on the early return too. The text is
    // read only after the status proves to be Ok.
    const LocalRef<jstring> text(env,
                                 static_cast<jstring>(env->CallStaticObjectMethod(class_.get(), method.id, jid.get())));
    const GoodsStatus status = statusAfter(env, method);
    if (status != GoodsStatus::Ok) return {status, {}};
    return {status, utf8String(env, text.get())};
}

GoodsResult<int> JniGoodsInventory::getCurrencyBalance(const std::string& currencyId) {
    return intCall(methods_.getCurrencyBalance, currencyId);
}

GoodsStatus JniGoodsInventory::addCurrencyAmount(const std::string& currencyId, int amount) {
    return amountCall(methods_.addCurrencyAmount, currencyId, amount);
}

GoodsStatus JniGoodsInventory::removeCurrencyAmount(const std::string& currencyId, int amount) {
    return amountCall(methods_.removeCurrencyAmount, currencyId, amount);
}

GoodsResult<int> JniGoodsInventory::getGoodBalance(const std::string& goodId) {
    return intCall(methods_.getGoodBalance, goodId);
}

GoodsStatus JniGoodsInventory::addGoodAmount(const std::string& goodId, int amount) {
    return amountCall(methods_.addGoodAmount, goodId, amount);
}

GoodsStatus JniGoodsInventory::removeGoodAmount(const std::string& goodId, int amount) {
    return amountCall(methods_.removeGoodAmount, goodId, amount);
}

// With neither an amount nor a result this fits none of the helpers, so it repeats their steps.
GoodsStatus JniGoodsInventory::buyVirtualGood(const std::string& goodId) {
    const Method& method = methods_.buyVirtualGood;
    JNIEnv* env = callableEnv(method);
    if (!env) return GoodsStatus::Failed;
    const LocalRef<jstring> jid = javaString(env, goodId);
    if (!jid) return GoodsStatus::Failed;
    env->CallStaticVoidMethod(class_.get(), method.id, jid.get());
    return statusAfter(env, method);
}

GoodsResult<int> JniGoodsInventory::getGoodPriceForCurrency(const std::string& goodId,
                                                            const std::string& currencyId) {
    const Method& method = methods_.getGoodPriceForCurrency;
    JNIEnv* env = callableEnv(method);
    if (!env) return {GoodsStatus::Failed, 0};
    const LocalRef<jstring> jgood = javaString(env, goodId);
    const LocalRef<jstring> jcurrency = javaString(env, currencyId);
    // Both strings are needed; when only one could be made, its LocalRef still releases it.
    if (!jgood || !jcurrency) return {GoodsStatus::Failed, 0};
    const jint price = env->CallStaticIntMethod(class_.get(), method.id, jgood.get(), jcurrency.get());
    const GoodsStatus status = statusAfter(env, method);
    return {status, status == GoodsStatus::Ok ? static_cast<int>(price) : 0};
}

GoodsResult<std::string> JniGoodsInventory::getGoodName(const std::string& goodId) {
    return textCall(methods_.getGoodName, goodId);
}

GoodsResult<std::string> JniGoodsInventory::getGoodDescription(const std::string& goodId) {
    return textCall(methods_.getGoodDescription, goodId);
}

}  // namespace host
