#pragma once

#include "platform/services/Locale.h"

/// Titles the car shows, one per language number: en fr de pt ru es ar zh id it hi ja ko pl th tr.
namespace run_titles {

inline const engine::LocalizedText kNoFuel{
    "NO FUEL",      "PLUS D'ESSENCE",  "KEIN SPRIT", "SEM COMBUSTÍVEL",
    "НЕТ ТОПЛИВА",  "SIN COMBUSTIBLE", "نفد الوقود", "没油了",
    "BENSIN HABIS", "BENZINA FINITA",  "ईंधन खत्म",    "燃料切れ",
    "연료 없음",    "BRAK PALIWA",     "น้ำมันหมด",    "YAKIT BİTTİ"};

inline const engine::LocalizedText kFlip{
    "FLIP",  "SALTO",    "SALTO", "CAMBALHOTA", "ФЛИП", "VOLTERETA", "شقلبة", "翻转",
    "SALTO", "CAPRIOLA", "पलटी",  "フリップ",   "플립", "SALTO",     "ตีลังกา", "TAKLA"};

inline const engine::LocalizedText kBackFlip{
    "BACK FLIP",      "SALTO ARRIÈRE",     "RÜCKWÄRTSSALTO", "MORTAL PARA TRÁS",
    "ЗАДНИЙ ФЛИП",    "VOLTERETA ATRÁS",   "شقلبة خلفية",    "后空翻",
    "SALTO BELAKANG", "CAPRIOLA INDIETRO", "उल्टी पलटी",      "バックフリップ",
    "백플립",         "SALTO W TYŁ",       "ตีลังกาหลัง",       "GERİ TAKLA"};

inline const engine::LocalizedText kDriverDown{
    "DRIVER DOWN",     "PILOTE À TERRE",     "FAHRER AM BODEN", "PILOTO NO CHÃO",
    "ВОДИТЕЛЬ УПАЛ",   "PILOTO EN EL SUELO", "سقط السائق",      "司机倒下了",
    "PENGEMUDI JATUH", "PILOTA A TERRA",     "ड्राइवर गिरा",     "ドライバーダウン",
    "운전자 다운",     "KIEROWCA LEŻY",      "คนขับล้ม",          "SÜRÜCÜ DÜŞTÜ"};

}  // namespace run_titles
