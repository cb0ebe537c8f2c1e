; The installer's file association: HelloGB's save slots .gs0 to .gs9 open
; with Marlquill by double-click and show its icon. Everything is written
; under SHCTX\Software\Classes, which is HKLM's for an installation for all
; users and HKCU's for one user, so that the uninstaller removes it from
; where the installer put it.
!include LogicLib.nsh

!define MARLQUILL_PROGID "Marlquill.SaveState"

!macro MarlquillAssociateExtension EXT
  WriteRegStr SHCTX "Software\Classes\${EXT}" "" "${MARLQUILL_PROGID}"
  WriteRegStr SHCTX "Software\Classes\${EXT}\OpenWithProgids" "${MARLQUILL_PROGID}" ""
!macroend

; Takes back only what the installer wrote: the default of an extension's key
; if it is still Marlquill's, Marlquill's entry in its "Open with" list, and
; the keys themselves only when nothing else is left in them.
!macro MarlquillDissociateExtension EXT
  ReadRegStr $0 SHCTX "Software\Classes\${EXT}" ""
  ${If} $0 == "${MARLQUILL_PROGID}"
    DeleteRegValue SHCTX "Software\Classes\${EXT}" ""
  ${EndIf}
  DeleteRegValue SHCTX "Software\Classes\${EXT}\OpenWithProgids" "${MARLQUILL_PROGID}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXT}\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXT}"
!macroend

; Tells Explorer that associations changed, so that it shows the new icon.
!macro MarlquillNotifyShell
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

!macro MarlquillAssociate
  WriteRegStr SHCTX "Software\Classes\${MARLQUILL_PROGID}" "" "HelloGB save state"
  WriteRegStr SHCTX "Software\Classes\${MARLQUILL_PROGID}\DefaultIcon" "" "$INSTDIR\marlquill.exe,0"
  WriteRegStr SHCTX "Software\Classes\${MARLQUILL_PROGID}\shell\open\command" "" '"$INSTDIR\marlquill.exe" "%1"'
  !insertmacro MarlquillAssociateExtension ".gs0"
  !insertmacro MarlquillAssociateExtension ".gs1"
  !insertmacro MarlquillAssociateExtension ".gs2"
  !insertmacro MarlquillAssociateExtension ".gs3"
  !insertmacro MarlquillAssociateExtension ".gs4"
  !insertmacro MarlquillAssociateExtension ".gs5"
  !insertmacro MarlquillAssociateExtension ".gs6"
  !insertmacro MarlquillAssociateExtension ".gs7"
  !insertmacro MarlquillAssociateExtension ".gs8"
  !insertmacro MarlquillAssociateExtension ".gs9"
  !insertmacro MarlquillNotifyShell
!macroend

!macro MarlquillDissociate
  !insertmacro MarlquillDissociateExtension ".gs0"
  !insertmacro MarlquillDissociateExtension ".gs1"
  !insertmacro MarlquillDissociateExtension ".gs2"
  !insertmacro MarlquillDissociateExtension ".gs3"
  !insertmacro MarlquillDissociateExtension ".gs4"
  !insertmacro MarlquillDissociateExtension ".gs5"
  !insertmacro MarlquillDissociateExtension ".gs6"
  !insertmacro MarlquillDissociateExtension ".gs7"
  !insertmacro MarlquillDissociateExtension ".gs8"
  !insertmacro MarlquillDissociateExtension ".gs9"
  DeleteRegKey SHCTX "Software\Classes\${MARLQUILL_PROGID}"
  !insertmacro MarlquillNotifyShell
!macroend
