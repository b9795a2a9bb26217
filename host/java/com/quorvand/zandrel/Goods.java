package com.quorvand.zandrel;

import java.io.IOException;
import java.util.HashMap;
import java.util.Map;
import java.util.Properties;

/**
 * The goods inventory: the coin balance, the balance of every good and the catalogue of goods.
 * Balances live in one file of the data folder given to {@link #open}; each change is written
 * whole before it counts, so a purchase either happens entirely or not at all, and while this
 * process holds the folder no other game writes over it. The catalogue is {@link GoodsCatalogue},
 * written by the build from the game's own table of goods, with the price of every level.
 * Failures are exceptions: ItemNotFoundException, InsufficientFundsException, OutOfRangeException,
 * and IOException when the file cannot be written (nothing changed then).
 */
public final class Goods {
    public static final String COINS = GoodsCatalogue.COINS;
    public static final int UNLIMITED = GoodsCatalogue.NO_TOP_LEVEL;
    static final String BALANCES_FILE = "java_goods.properties";

    private static final String CURRENCY_PREFIX = "currency.";
    private static final String GOOD_PREFIX = "good.";

    /**
     * One good of the catalogue: its keys, its top level and the price of each level in order (one
     * price for a good without levels).
     */
    static final class Good {
        final String id, nameKey, descriptionKey;
        final int maxBalance;
        final int[] prices;

        Good(String id, String nameKey, String descriptionKey, int maxBalance, int[] prices) {
            this.id = id;
            this.nameKey = nameKey;
            this.descriptionKey = descriptionKey;
            this.maxBalance = maxBalance;
            this.prices = prices;
        }
    }

    private static final Map<String, Good> catalogue = new HashMap<>();
    static {
        for (Good good : GoodsCatalogue.GOODS) catalogue.put(good.id, good);
    }
    private static PropertiesFile balancesFile;
    private static Properties balances;

    private Goods() {}

    /**
     * Reads the balances kept in `dataFolder`, holding it for this process (see DataFolder). A
     * damaged count is read as the nearest valid one, with one line, and the file kept aside.
     */
    public static synchronized void open(String dataFolder) throws IOException {
        PropertiesFile file = new PropertiesFile(DataFolder.open(dataFolder), BALANCES_FILE);
        Properties loaded = file.load();
        boolean damaged = NumberRange.COUNT.repairAll(loaded, CURRENCY_PREFIX, "GOODS")
                          | NumberRange.COUNT.repairAll(loaded, GOOD_PREFIX, "GOODS");
        if (damaged) file.keepAsideForDamagedNumbers();
        if (loaded.getProperty(CURRENCY_PREFIX + COINS) == null) loaded.setProperty(CURRENCY_PREFIX + COINS, "0");
        balances = loaded;
        balancesFile = file;
    }

    public static synchronized int getCurrencyBalance(String currencyId) throws ItemNotFoundException {
        return (int) currency(currencyId);
    }

    public static synchronized void addCurrencyAmount(String currencyId, int amount)
            throws ItemNotFoundException, OutOfRangeException, IOException {
        changeCurrency(currencyId, nonNegative(currencyId, amount));
    }

    public static synchronized void removeCurrencyAmount(String currencyId, int amount)
            throws ItemNotFoundException, OutOfRangeException, IOException {
        changeCurrency(currencyId, -nonNegative(currencyId, amount));
    }

    public static synchronized int getGoodBalance(String goodId) throws ItemNotFoundException {
        good(goodId);
        return (int) held(goodId);
    }

    public static synchronized void addGoodAmount(String goodId, int amount)
            throws ItemNotFoundException, OutOfRangeException, IOException {
        changeGood(goodId, nonNegative(goodId, amount));
    }

    public static synchronized void removeGoodAmount(String goodId, int amount)
            throws ItemNotFoundException, OutOfRangeException, IOException {
        changeGood(goodId, -nonNegative(goodId, amount));
    }

    /** Takes the good's price from the coins and adds one unit, in one write. */
    public static synchronized void buyVirtualGood(String goodId)
            throws ItemNotFoundException, InsufficientFundsException, OutOfRangeException, IOException {
        Good good = good(goodId);
        long units = held(goodId);
        long coins = currency(COINS);
        if ((good.maxBalance != UNLIMITED && units >= good.maxBalance) || units + 1 > Integer.MAX_VALUE) {
            throw new OutOfRangeException(goodId);
        }
        int price = priceForNextUnit(good, units);
        if (coins < price) throw new InsufficientFundsException(goodId);
        Properties next = (Properties) balances.clone();
        next.setProperty(CURRENCY_PREFIX + COINS, Long.toString(coins - price));
        next.setProperty(GOOD_PREFIX + goodId, Long.toString(units + 1));
        write(next);
    }

    public static synchronized int getGoodPriceForCurrency(String goodId, String currencyId)
            throws ItemNotFoundException {
        if (!COINS.equals(currencyId)) throw new ItemNotFoundException(currencyId);
        return priceForNextUnit(good(goodId), held(goodId));
    }

    public static synchronized String getGoodName(String goodId) throws ItemNotFoundException {
        return good(goodId).nameKey;
    }

    public static synchronized String getGoodDescription(String goodId) throws ItemNotFoundException {
        return good(goodId).descriptionKey;
    }

    // What the next unit costs; past an upgrade's top level, the price of its last level.
    private static int priceForNextUnit(Good good, long units) {
        return good.prices[(int) Math.min(Math.max(units, 0), good.prices.length - 1)];
    }

    private static Good good(String goodId) throws ItemNotFoundException {
        Good good = catalogue.get(goodId);
        if (good == null) throw new ItemNotFoundException(goodId);
        return good;
    }

    private static Properties balances() {
        if (balances == null) throw new IllegalStateException("Goods.open was not called");
        return balances;
    }

    // Every count was read as a valid one when the file was opened.
    private static long currency(String currencyId) throws ItemNotFoundException {
        String stored = balances().getProperty(CURRENCY_PREFIX + currencyId);
        if (stored == null) throw new ItemNotFoundException(currencyId);
        return Long.parseLong(stored);
    }

    private static long held(String goodId) {
        return Long.parseLong(balances().getProperty(GOOD_PREFIX + goodId, "0"));
    }

    private static long nonNegative(String id, int amount) throws OutOfRangeException {
        if (amount < 0) throw new OutOfRangeException(id);
        return amount;
    }

    private static void changeCurrency(String currencyId, long delta)
            throws ItemNotFoundException, OutOfRangeException, IOException {
        long next = currency(currencyId) + delta;
        if (next < 0 || next > Integer.MAX_VALUE) throw new OutOfRangeException(currencyId);
        Properties changed = (Properties) balances.clone();
        changed.setProperty(CURRENCY_PREFIX + currencyId, Long.toString(next));
        write(changed);
    }

    private static void changeGood(String goodId, long delta)
            throws ItemNotFoundException, OutOfRangeException, IOException {
        Good good = good(goodId);
        long next = held(goodId) + delta;
        if (next < 0 || next > Integer.MAX_VALUE || (good.maxBalance != UNLIMITED && next > good.maxBalance)) {
            throw new OutOfRangeException(goodId);
        }
        Properties changed = (Properties) balances.clone();
        changed.setProperty(GOOD_PREFIX + goodId, Long.toString(next));
        write(changed);
    }

    // The new balances count only once they are on disk.
    private static void write(Properties next) throws IOException {
        balancesFile.store(next);
        balances = next;
    }
}
