#ifndef PLAY_H
#define PLAY_H

class EstadoJogo;
class GameScreen;
class Generator;

inline constexpr int diceCount = 5;
inline constexpr const char* wonText = "Ganhou esta jogada!";
inline constexpr const char* lostText = "Perdeu esta jogada!";

// One press of "JOGAR": throws, shows and judges five dice, counts the play and
// empties statistics figures that no longer match the play count. Does nothing
// and returns false when the play could not be counted.
bool play(EstadoJogo& estado, Generator& generator, GameScreen& screen);

#endif
