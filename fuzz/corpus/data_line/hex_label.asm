Nave:: .DB &80, $0a ,0x1F ; mask
