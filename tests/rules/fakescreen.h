/*
 * Lets a play run without windows and keeps what it did. Each setter stores the newest value in a
 * public field and adds a log line, so tests can check both the final state and the order of
 * calls. Reads leave no trace in the log.
 */
#ifndef FAKESCREEN_H
#define FAKESCREEN_H

#include "gamescreen.h"

#include <array>
#include <string>
#include <vector>

// The game and statistics windows as plain memory, with a log of what a play did.
class FakeScreen final : public GameScreen {
  public:
    std::array<std::string, 5> digits;
    // -1 marks a die not yet shown, since faces count from 0.
    std::array<int, 5> faces{-1, -1, -1, -1, -1};
    std::string verdict;
    std::string wins;
    std::string playsField;
    // The figures start filled so that a clearing can be seen.
    std::string figurePlays = "3";
    std::string figurePercentage = "33,33";
    std::vector<std::string> log;

    void setDigit(int die, const std::string& text) override {
        // Dice are numbered from 1; at() throws for a number outside 1 to 5 instead of writing
        // past the array.
        digits.at(die - 1) = text;
        log.push_back("digit " + std::to_string(die) + " " + text);
    }
    std::string digit(int die) override { return digits.at(die - 1); }
    void showFace(int die, int face) override {
        faces.at(die - 1) = face;
        log.push_back("face " + std::to_string(die) + " " + std::to_string(face));
    }
    void setVerdict(const std::string& text) override {
        verdict = text;
        log.push_back("verdict");
    }
    void setWins(const std::string& text) override {
        wins = text;
        log.push_back("wins " + text);
    }
    void setPlays(const std::string& text) override {
        playsField = text;
        log.push_back("plays " + text);
    }
    std::string plays() override { return playsField; }
    void clearFigures() override {
        figurePlays.clear();
        figurePercentage.clear();
        log.push_back("clear");
    }
};

#endif
