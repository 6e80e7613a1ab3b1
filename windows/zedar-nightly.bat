@echo off
rem ZEDAR in the BBS's nightly event: the menus of every security level
rem written afresh into the BBS's DISPLAY folder while no caller is on.
rem
rem Put this file in the board's folder, the one that holds ZEDAR.CFG:
rem ZEDAR reads ZEDAR.CFG and ZEDAR.CLR from the folder it is started in,
rem and this file starts it in its own folder, whichever folder the event
rem (or Task Scheduler) started the batch file in. Set ZEDAR below to where
rem zedar.exe is, and the switches to those of your board (zedar.txt).
rem Give ZEDAR no other words: a path with a slash in it would count as
rem switches.
rem
rem Every run adds its lines to ZEDAR.LOG beside ZEDAR.CFG. The exit code
rem is ZEDAR's: 0 all menus written, 1 stopped with an error (the reason is
rem in the log, the menus not yet written keep their old contents), 2 no
rem ZEDAR.CFG here, -1073741510 ended by Ctrl-C or by closing its window.

setlocal
set ZEDAR=C:\ZEDAR\zedar.exe
set SWITCHES=/SF /D

cd /d "%~dp0"
echo %DATE% %TIME% ZEDAR %SWITCHES%>> ZEDAR.LOG
"%ZEDAR%" %SWITCHES% >> ZEDAR.LOG 2>&1
set RESULT=%ERRORLEVEL%
if not "%RESULT%" == "0" echo %DATE% %TIME% ZEDAR ended with exit code %RESULT%>> ZEDAR.LOG
exit /b %RESULT%
