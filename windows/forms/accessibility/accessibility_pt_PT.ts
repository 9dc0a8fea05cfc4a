<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- What Qt says of its controls' actions to screen readers, in European Portuguese. -->
<TS version="2.1" language="pt_PT">
<context>
    <name>QAccessibleActionInterface</name>
    <message><source>Press</source><translation>Premir</translation></message>
    <message><source>Increase</source><translation>Aumentar</translation></message>
    <message><source>Decrease</source><translation>Diminuir</translation></message>
    <message><source>ShowMenu</source><translation>Mostrar menu</translation></message>
    <message><source>SetFocus</source><translation>Dar o foco</translation></message>
    <message><source>Toggle</source><translation>Alternar</translation></message>
    <message><source>Scroll Left</source><translation>Deslocar para a esquerda</translation></message>
    <message><source>Scroll Right</source><translation>Deslocar para a direita</translation></message>
    <message><source>Scroll Up</source><translation>Deslocar para cima</translation></message>
    <message><source>Scroll Down</source><translation>Deslocar para baixo</translation></message>
    <message><source>Previous Page</source><translation>Página anterior</translation></message>
    <message><source>Next Page</source><translation>Página seguinte</translation></message>
    <message><source>Triggers the action</source><translation>Executa a ação</translation></message>
    <message><source>Increase the value</source><translation>Aumenta o valor</translation></message>
    <message><source>Decrease the value</source><translation>Diminui o valor</translation></message>
    <message><source>Shows the menu</source><translation>Mostra o menu</translation></message>
    <message><source>Sets the focus</source><translation>Dá o foco</translation></message>
    <message><source>Toggles the state</source><translation>Alterna o estado</translation></message>
    <message><source>Scrolls to the left</source><translation>Desloca para a esquerda</translation></message>
    <message><source>Scrolls to the right</source><translation>Desloca para a direita</translation></message>
    <message><source>Scrolls up</source><translation>Desloca para cima</translation></message>
    <message><source>Scrolls down</source><translation>Desloca para baixo</translation></message>
    <message><source>Goes back a page</source><translation>Recua uma página</translation></message>
    <message><source>Goes to the next page</source><translation>Avança para a página seguinte</translation></message>
</context>
</TS>
