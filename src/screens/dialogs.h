// Commands of the small dialogs: introduction, help pages, quit, alerts.
#pragma once

int do_intro();
int maincmd();
int info();
int tutorhlp();
int controlhlp();
int mapcolorhlp();
int helpnext();
int helpprev();
int helpdone();
int confirmquit();
int cancelquit();
int doquit();  // does not return
int okay();
int getdecade();
