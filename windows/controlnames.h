#ifndef CONTROLNAMES_H
#define CONTROLNAMES_H

// The names of the controls of the game's windows, written once: the tables name their controls
// with these, and handlers and tests reach them so. A window's control is its name and, for a
// control array, its element.
namespace names {

// F1
inline constexpr const char* Command2 = "Command2";
inline constexpr const char* Command1 = "Command1";
inline constexpr const char* Picture1 = "Picture1";
inline constexpr const char* Label1 = "Label1";
inline constexpr const char* C1 = "C1";
// Fnome (and Label1, as above)
inline constexpr const char* Cok = "Cok";
inline constexpr const char* Tnome = "Tnome";
// Fnnome (and Label1, as above)
inline constexpr const char* Label2 = "Label2";
// F2 (and Picture1, as above)
inline constexpr const char* P4 = "P4";
inline constexpr const char* P3 = "P3";
inline constexpr const char* pnada = "pnada";
inline constexpr const char* P5 = "P5";
inline constexpr const char* t3 = "t3";
inline constexpr const char* P2 = "P2";
inline constexpr const char* p1 = "p1";
inline constexpr const char* Pd1 = "Pd1";
inline constexpr const char* Picture2 = "Picture2";
inline constexpr const char* cestatisticas = "cestatisticas";
inline constexpr const char* creset = "creset";
inline constexpr const char* sair = "sair";
inline constexpr const char* jogar = "jogar";
inline constexpr const char* tnj = "tnj";
inline constexpr const char* tv = "tv";
inline constexpr const char* t5 = "t5";
inline constexpr const char* t4 = "t4";
inline constexpr const char* t2 = "t2";
inline constexpr const char* t1 = "t1";
inline constexpr const char* lnj = "lnj";
inline constexpr const char* lv = "lv";
inline constexpr const char* lgp = "lgp";
inline constexpr const char* d5 = "d5";
inline constexpr const char* d4 = "d4";
inline constexpr const char* d3 = "d3";
inline constexpr const char* d2 = "d2";
inline constexpr const char* d1 = "d1";
inline constexpr const char* l1 = "l1";
// F3 (and Label1, as above)
inline constexpr const char* Tenome = "Tenome";
inline constexpr const char* Cverestatisticas = "Cverestatisticas";
inline constexpr const char* pv = "pv";
inline constexpr const char* tjogadas = "tjogadas";
inline constexpr const char* Lnjogadas = "Lnjogadas";
inline constexpr const char* le = "le";
inline constexpr const char* llimite = "llimite";
// fproibido: Label1, Label2, as above.
// finstrucoes (and Label2, Label1, as above)
inline constexpr const char* Label9 = "Label9";
inline constexpr const char* Label8 = "Label8";
inline constexpr const char* Label7 = "Label7";
inline constexpr const char* Label6 = "Label6";
inline constexpr const char* Label5 = "Label5";
inline constexpr const char* Label4 = "Label4";
inline constexpr const char* Label3 = "Label3";
// fautor (and Label5, Label4, Label3, Label2, as above)
inline constexpr const char* csair = "csair";

} // namespace names

#endif
