#!/usr/bin/env python3
"""Plays a new player's first half hour with the test-driving tool and prints its pace.

    tools/pace/first_half_hour.py [build-dir] [--minutes 30]

The player starts with a fresh profile and no ads. Each run is driven by the autopilot from the
start line until the tank runs dry or the driver goes down, then the player goes back to the
menu. Between runs the player spends the coins on the tuning screen,
cheapest level first, until the next goal is three such runs away; from then on the player saves
for it. The goals are the first car on sale (the one a drag to the right of the starter shows),
then the second stage; each is bought by taps as soon as the coins cover it, and then driven. Time is game time: the frames the tool ran, menus and
waits included.

Prints one line a run (distance, coins earned, what was bought after it) and a summary.
"""
import json
import math
import os
import subprocess
import sys
import tempfile

FPS = 60
SLOT_NAMES = ["upMotor", "upSuspension", "upTire", "upWD", "upRotate", "upStability",
              "upDownForce", "upBigTire", "upTransmission", "upFuel"]


def round_price(price):
    """The tuning screen's own rounding of a level's price: two significant figures."""
    if price < 10.0:
        return max(1, round(price))
    unit = 10.0 ** (math.floor(math.log10(price)) - 1.0)
    return int(round(price / unit) * unit)


class Game:
    def __init__(self, playtest, data_dir):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                   ALSOFT_DRIVERS="null")
        self.proc = subprocess.Popen([playtest, "--data-dir", data_dir, "--fps", str(FPS)],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, env=env)
        self.frames = 0

    def do(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        return answer

    def seconds(self):
        """Game seconds since launch, counted from the tool's frame counter."""
        self.frames += self.do("stats")["frames"]
        return self.frames / FPS

    def money(self):
        return self.do("get TotalMoney").get("value") or 0

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    minutes = 30.0
    if "--minutes" in sys.argv:
        minutes = float(sys.argv[sys.argv.index("--minutes") + 1])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = args[0] if args else os.path.join(root, "build")
    table = json.load(open(os.path.join(root, "assets", "upgrades.json")))
    menu_source = open(os.path.join(root, "src", "Scenes", "MenuScreen.cpp")).read()

    def prices(name):
        block = menu_source[menu_source.index(name):]
        block = block[block.index("{") + 1:block.index("}")]
        return [int(v) for v in block.replace("\n", " ").split(",") if v.strip()]

    car_prices, stage_prices = prices("kCarPrices"), prices("kStagePrices")
    goals = [("car 1", car_prices[1]), ("stage 1", stage_prices[1])]

    data_dir = tempfile.mkdtemp(prefix="pace-")
    game = Game(os.path.join(build, "playtest"), data_dir)
    game.do("launch")
    game.seconds()
    car = 0
    levels = {}  # (car, slot) -> level

    def slots_of(c):
        entry = next(e for e in table["cars"] if e["car"] == c)
        out = []
        for s, slot in enumerate(entry["slots"]):
            level = levels.get((c, s), 1)
            if level < slot["levels"]:
                base = table["kinds"][slot["kind"]]["base"]
                price = round_price(base * entry["price"] * table["growth"] ** (level - 1))
                out.append((price, s))
        return sorted(out)

    runs = []
    bought = []
    first_target = None
    while game.seconds() < minutes * 60:
        before = game.money()
        started = game.seconds()
        game.do("tap Menu.StartMainGame")
        game.do("wait 4")
        end = game.do("drive 20000")
        if "x" not in end:  # no run began: say so rather than count an empty run
            print(json.dumps({"noRun": end}), flush=True)
            break
        game.do("wait 3")
        game.do("tap GameManager.ExitGame()")
        game.do("wait 3")
        game.do("tap HouseAd.Close")
        game.do("wait 1")
        earned = game.money() - before
        record = game.do("get StageLevel").get("value")
        reached = json.loads(record)["stage"] if isinstance(record, str) else []
        run = {"run": len(runs) + 1, "car": car, "stage": end.get("stageID"),
               "metres": round(end.get("x", 0.0)), "coins": earned,
               "minutes": round((game.seconds() - started) / 60, 2),
               "ended": "crash" if end.get("result") and end.get("fuel", 1) > 0.5 else "fuel",
               "at": round(game.seconds() / 60, 1), "levels": reached[:2], "bought": []}
        if first_target is None and reached and reached[0] > 0:
            first_target = run["run"]

        # The next goal first, when the coins cover it.
        money = game.money()
        if goals and money >= goals[0][1]:
            name, price = goals.pop(0)
            if name == "car 1":
                game.do("drag 640 380 70 380 1.2")
                game.do("wait 1.5")
                game.do("tap Menu.StartMainGame")
                game.do("wait 0.5")
                game.do("tap Menu.BuyCar")
                game.do("wait 0.5")
                if game.do("get BCar1").get("value") == 1:
                    car = 1
            else:
                game.do("tap Menu.SelectMenu(2)")
                game.do("wait 1.5")
                game.do("drag 900 380 330 380 1.2")
                game.do("wait 1.5")
                game.do("tap PushStage.OpenStage(2)")
                game.do("wait 1")
                game.do("tap Menu.BuyStage")
                game.do("wait 0.5")
                game.do("tap Menu.SelectMenu(3)")
                game.do("wait 1.5")
            paid = money - game.money()
            run["bought"].append(f"{name} for {paid}")
            bought.append((name, paid, run["run"], run["at"]))
        # Then half of this run's coins on the tuning screen, cheapest level first.
        # Saving starts once the next goal is three runs like this one away; until then every
        # coin goes on tuning, which takes the car further and earns more.
        money = game.money()
        saving = bool(goals) and money + 3 * earned >= goals[0][1]
        budget = 0 if saving else money
        opened = False
        while True:
            offers = slots_of(car)
            if not offers or offers[0][0] > budget or offers[0][0] > game.money():
                break
            price, slot = offers[0]
            if not opened:
                game.do("tap Menu.SelectMenu(4)")
                game.do("wait 1")
                opened = True
            had = game.money()
            game.do(f"tap Menu.UpgradeCar({slot})")
            game.do("wait 1")
            game.do("tap Upgrade.UpgradeDone")
            game.do("wait 1")
            paid = had - game.money()
            if paid <= 0:
                break
            levels[(car, slot)] = levels.get((car, slot), 1) + 1
            budget -= paid
            run["bought"].append(f"slot {slot} level {levels[(car, slot)]} for {paid}")
        if opened:
            game.do("tap Menu.SelectMenu(3)")
            game.do("wait 1.5")
        runs.append(run)
        print(json.dumps(run), flush=True)

    game_money = game.money()
    game.close()
    total = sum(r["coins"] for r in runs)
    print(json.dumps({"runs": len(runs), "minutes": round(game.frames / FPS / 60, 1),
                      "coinsEarned": total, "firstTargetRun": first_target,
                      "bought": bought, "coinsLeft": game_money}))


if __name__ == "__main__":
    main()
