// Reads and writes the game's save file with the standard BinaryFormatter, to check that the
// game's file is the real format. The record classes mirror the game's; a binder maps the game
// library's name onto this program.
//   mono SaveReader.exe read  <file>   prints every member of the save, one per line
//   mono SaveReader.exe write <file>   writes a sample save
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Korvella.Core {
[Serializable]
public class ActiveDailyEvent {
    [NonSerialized] public object data;
    public string eventName;
    public int seed;
    public int attempts;
    public bool completed;
    public int bestScore;
}
}

namespace Korvella.Core.Save {
[Serializable]
public class IslandLevelData {
    public int stars = -1;
    public int attempts;
    public bool unlocked;
    public bool revealed;
}

[Serializable]
public class IslandLevelsSave {
    public List<IslandLevelData> levels = new List<IslandLevelData>();
}

[Serializable]
public class PlayerSaveData {
    public int coins;
    public int stars;
    public string day = "";
    public int daysPlayed;
    public float sfxVolume = 1;
    public float carVolume = 1;
    public float musicVolume = 1;
    public bool autoAccelerate;
    public bool sfxOn = true;
    public bool musicOn = true;
    public bool vibrationOn = true;
    public int runs;
    public List<Korvella.Core.ActiveDailyEvent> events;
    public List<int> unlockedCars = new List<int>();
    public List<int> newUnlockedCars = new List<int>();
    public int selectedCar = -1;
    public int accelerationLevel = 1;
    public int speedLevel = 1;
    public int nitroLevel = 1;
    public int nitroCount = 3;
    public int interstitialCounter;
    public int unlockCarProgress;
    public int progressCarID = -1;
    public bool doneJumpSpinFTUE;
    public List<int> raceSaveData;
    public int taskPageListNum;
    public List<int> taskPageProgress;
    public int splitGroup = -1;
    public int totalRaceAttempts;
    public List<int> activeIslands;
    public List<IslandLevelsSave> islandSaveData;
    public bool completedTutorial;
    public int islandsUnlocked = -1;
    public int selectedIsland;
    public int selectedLevel;
    public bool boughtCar;
}
}

sealed class GameLibraryBinder : SerializationBinder {
    const string Library = "Korvella, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static readonly string Mine = typeof(GameLibraryBinder).Assembly.FullName;

    public override Type BindToType(string assemblyName, string typeName) {
        if (assemblyName == Library) assemblyName = Mine;
        Type t = Type.GetType(typeName.Replace(Library, Mine) + ", " + assemblyName);
        if (t == null) throw new SerializationException("unknown type " + typeName + " in " + assemblyName);
        return t;
    }

    public override void BindToName(Type t, out string assemblyName, out string typeName) {
        assemblyName = t.Assembly.FullName == Mine ? Library : t.Assembly.FullName;
        typeName = t.FullName.Replace(Mine, Library);
    }
}

static class Program {
    static string Text(object v) {
        if (v == null) return "null";
        if (v is float) return ((float)v).ToString("R", CultureInfo.InvariantCulture);
        if (v is List<int>) {
            var l = (List<int>)v;
            return "[" + string.Join(",", l) + "]/" + l.Capacity;
        }
        if (v is List<Korvella.Core.Save.IslandLevelsSave>) {
            var parts = new List<string>();
            foreach (var island in (List<Korvella.Core.Save.IslandLevelsSave>)v) {
                var levels = new List<string>();
                foreach (var d in island.levels) levels.Add(d.stars + ":" + d.attempts + ":" + d.unlocked + ":" + d.revealed);
                parts.Add(string.Join(" ", levels));
            }
            return "[" + string.Join(" | ", parts) + "]";
        }
        if (v is List<Korvella.Core.ActiveDailyEvent>) {
            var parts = new List<string>();
            foreach (var e in (List<Korvella.Core.ActiveDailyEvent>)v)
                parts.Add(e.eventName + ":" + e.seed + ":" + e.attempts + ":" + e.completed + ":" + e.bestScore);
            return "[" + string.Join(" | ", parts) + "]";
        }
        return v.ToString();
    }

    static int Main(string[] args) {
        var formatter = new BinaryFormatter { Binder = new GameLibraryBinder() };
        if (args.Length == 2 && args[0] == "read") {
            Korvella.Core.Save.PlayerSaveData sd;
            using (var f = File.OpenRead(args[1])) sd = (Korvella.Core.Save.PlayerSaveData)formatter.Deserialize(f);
            var output = new StringBuilder();
            foreach (FieldInfo field in typeof(Korvella.Core.Save.PlayerSaveData).GetFields())
                output.Append(field.Name).Append('=').Append(Text(field.GetValue(sd))).Append('\n');
            Console.Out.Write(output.ToString());
            return 0;
        }
        if (args.Length == 2 && args[0] == "write") {
            var sd = new Korvella.Core.Save.PlayerSaveData();
            sd.coins = 4321;
            sd.stars = 17;
            sd.day = "9.NİS.25";
            sd.daysPlayed = 12;
            sd.sfxVolume = 0.3f;
            sd.musicOn = false;
            sd.runs = 40;
            sd.events = new List<Korvella.Core.ActiveDailyEvent> {
                new Korvella.Core.ActiveDailyEvent { eventName = "RALLY", seed = 77, attempts = 2, completed = true, bestScore = 3 } };
            sd.unlockedCars.Add(11);
            sd.unlockedCars.Add(3696);
            sd.unlockedCars.Add(42);
            sd.selectedCar = 3696;
            sd.speedLevel = 5;
            sd.progressCarID = 42;
            sd.raceSaveData = new List<int> { 3, 2, 0 };
            sd.taskPageListNum = 2;
            sd.taskPageProgress = new List<int>();   // shares the standard empty array with newUnlockedCars
            sd.splitGroup = 1;
            sd.activeIslands = new List<int> { 1, 2 };
            sd.islandSaveData = new List<Korvella.Core.Save.IslandLevelsSave>();
            for (int i = 0; i < 2; ++i) {
                var island = new Korvella.Core.Save.IslandLevelsSave();
                for (int j = 0; j < 3; ++j)
                    island.levels.Add(new Korvella.Core.Save.IslandLevelData { stars = i + j - 1, attempts = j, unlocked = j < 2, revealed = j == 0 });
                sd.islandSaveData.Add(island);
            }
            sd.completedTutorial = true;
            sd.islandsUnlocked = 1;
            sd.selectedLevel = 2;
            using (var f = File.Create(args[1])) formatter.Serialize(f, sd);
            return 0;
        }
        Console.Error.WriteLine("usage: SaveReader.exe read|write <file>");
        return 2;
    }
}
