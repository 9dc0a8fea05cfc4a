# The Debian package, built by tools/package: `cpack` in a build configured for /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zambelo)
set(CPACK_PACKAGE_VENDOR "Equipa ZAMBELO")
set(CPACK_PACKAGE_CONTACT ${ZAMBELO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice game for one player, in European Portuguese")
set(CPACK_PACKAGE_DESCRIPTION [=[
Jogo de dados para um jogador, todo em português europeu. Indique o seu nome
e carregue em «JOGAR» as vezes que quiser: cada jogada lança cinco dados e é
ganha quando pelo menos um dado mostra 5 e nenhum mostra 6. O jogo conta as
jogadas e as vitórias e mostra as estatísticas: o nome do jogador, o número de
jogadas e a percentagem de jogadas ganhas.

A dice game for one player, all in European Portuguese. Give your name and
press «JOGAR» as often as you like: each play throws five dice and is won when
at least one die shows 5 and none shows 6. The game counts plays and wins and
shows the statistics: the player's name, the number of plays and the
percentage of plays won.]=])
set(CPACK_DEBIAN_PACKAGE_VERSION ${ZAMBELO_PACKAGE_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the windows are drawn with, and Qt's own texts in Portuguese.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dosis, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
